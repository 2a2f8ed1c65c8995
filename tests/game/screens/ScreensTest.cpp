/*
 * Plays scene 0 through the screens a player meets, from the agreement to the fight and its
 * result, and checks what they show and store. The stored agreement and the device language have
 * to be set before StartGame, because that call builds the world and opens the first window in one
 * go. After it, tests click controls or let a Host::ScriptedPlayer fight while RunUntil steps the
 * world. Outcomes are read from the window components and from onPunchResult, which belongs to one
 * GameController, so a fight in a new scene needs a new subscription. Calling StartGame again
 * replaces the world but keeps the data folder, which imitates a later run.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <fstream>
#include <map>
#include <set>

#include <string>
#include <vector>

#include "base/localization/DeviceLanguage.h"
#include "game/fight/DebugEnvironmentToggle.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/GameWindow.h"
#include "game/screens/LicenseWindow.h"
#include "game/screens/SceneZeroFixture.h"
#include "game/screens/WindowType.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace {

using Zone = Fighter::PunchZone;

class ScreensTest : public SceneZeroFixture {
protected:
    // Relies on the Play button having a child named "Caption" with a TextLabel on it; renaming
    // that child breaks the tests that read the caption's colours.
    Engine::UI::TextLabel& PlayCaption(LicenseWindow& license) const {
        return *license.playButton->Owner().Find("Caption")->GetComponent<Engine::UI::TextLabel>();
    }
};

// Covers two runs in one test: the second StartGame discards the first world, so the acceptance
// can reach it only through the stored preferences.
TEST_F(ScreensTest, FirstRunAsksForTheAgreementAndLaterRunsGoStraightToTheFight) {
    StartGame();
    LicenseWindow* license = Showing<LicenseWindow>();
    ASSERT_NE(license, nullptr);
    EXPECT_EQ(Showing<GameWindow>(), nullptr);
    EXPECT_FALSE(license->licenseToggle->IsOn());
    EXPECT_FALSE(license->playButton->Interactable());

    // The order matters: Play is not interactable until the box is ticked, so the same two clicks
    // the other way round would leave the agreement window open.
    Click(*license->licenseToggle);
    Click(*license->playButton);
    EXPECT_TRUE(BaseModule::Tools::Storage::LicenseAgreementWasShown()) << "stored at once";
    EXPECT_NE(Showing<GameWindow>(), nullptr);
    EXPECT_EQ(Showing<LicenseWindow>(), nullptr) << "hidden beneath the fight screen";

    StartGame();
    EXPECT_EQ(Showing<LicenseWindow>(), nullptr);
    EXPECT_NE(Showing<GameWindow>(), nullptr);
}

// The caption's own Color() is compared here with the window's two configured colours; the tint
// that a disabled state lays over it is a separate value, StateTint(), checked in the next test.
TEST_F(ScreensTest, TheConsentToggleEnablesAndDisablesPlay) {
    StartGame();
    LicenseWindow& license = *Showing<LicenseWindow>();
    Click(*license.licenseToggle);
    EXPECT_TRUE(license.playButton->Interactable());
    EXPECT_EQ(PlayCaption(license).Color(), license.activeColor);
    Click(*license.licenseToggle);
    EXPECT_FALSE(license.playButton->Interactable());
    EXPECT_EQ(PlayCaption(license).Color(), license.inactiveColor);

    // The box has been ticked and unticked again by now, so this click must neither store the
    // acceptance nor open the fight.
    Click(*license.playButton);
    EXPECT_FALSE(BaseModule::Tools::Storage::LicenseAgreementWasShown()) << "play is out of reach";
    EXPECT_EQ(Showing<GameWindow>(), nullptr);
}

// Play is drawn greyed, face and caption, until the agreement is ticked; pressed before that, it
// points at the tick box with a short pulse, and the box settles back to its own size.
TEST_F(ScreensTest, PlayLooksDisabledUntilTheTickAndPressedEarlyPointsAtTheTickBox) {
    StartGame();
    LicenseWindow& license = *Showing<LicenseWindow>();
    const Engine::UI::Graphic& face = *license.playButton->GetComponent<Engine::UI::Image>();
    // All three channels have to be below 0.7. White (1, 1, 1) fails, and so does a tint with one
    // bright channel such as (0.5, 0.5, 0.9).
    const auto greyed = [](Engine::Color tint) {
        return tint.r < 0.7f && tint.g < 0.7f && tint.b < 0.7f;
    };
    EXPECT_TRUE(greyed(face.StateTint()));
    EXPECT_TRUE(greyed(PlayCaption(license).StateTint()));

    // The resting scale is read before the early press, since it is the baseline both for the
    // height of the pulse and for the return to rest.
    Engine::Transform& box = license.licenseToggle->Owner().Find("Box")->GetTransform();
    const Engine::Vector3 boxScale = box.LocalScale();
    Click(*license.playButton);
    // Samples the scale for 60 frames, one second of game time, because the peak falls somewhere
    // in between. A pulse from 1.0 has to pass 1.1 in that time and be back at exactly its
    // starting scale after the last step, so a longer animation would fail here.
    float largest = boxScale.x;
    for (int frame = 0; frame < 60; ++frame) {
        largest = std::max(largest, box.LocalScale().x);
        world->Step(Frame);
    }
    EXPECT_GT(largest, boxScale.x * 1.1f) << "the tick box pulsed";
    EXPECT_EQ(box.LocalScale(), boxScale) << "and came back";
    EXPECT_EQ(Showing<GameWindow>(), nullptr);

    Click(*license.licenseToggle);
    world->Step(Frame);
    EXPECT_EQ(face.StateTint(), Engine::Color::White());
    EXPECT_EQ(PlayCaption(license).StateTint(), Engine::Color::White());
}

// Checks both directions of the lock: clicks during the announcement leave the phase alone, and
// once the attack may be chosen the guard buttons are still locked.
TEST_F(ScreensTest, ZoneButtonsAreOutOfReachOutsideTheirPhases) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    GameWindow& screen = *Showing<GameWindow>();
    ASSERT_EQ(Controller().ActivePhase(), GamePhase::RoundStart);
    // Pressed during the round's announcement, the buttons do nothing.
    Click(*screen.attackZones[0].button);
    Click(*screen.blockZones[0].button);
    EXPECT_EQ(Controller().ActivePhase(), GamePhase::RoundStart);
    // No scripted player is passed, so nothing but passing time may move the fight from RoundStart
    // to the choice of an attack.
    ASSERT_TRUE(RunUntil([&] { return screen.attackZones[0].button->Interactable(); }));
    EXPECT_EQ(Controller().ActivePhase(), GamePhase::ChooseAttack);
    EXPECT_FALSE(screen.blockZones[0].button->Interactable());
}

// One first-round exchange and what the screen must show for it. The move is the zone the player
// punches followed by the zone the player guards.
struct PunchCase {
    const char* name;
    Host::Move move;
    // The side whose outcome is checked, "player" or "enemy". The test compares it with "player"
    // and takes any other text for the opponent.
    const char* defender;
    // Either "hit" or "block". It decides which cloud must be active and which branch of the
    // checks runs.
    const char* cloud;
    const char* damageText;
    // Horizontal anchored position of the damage number, compared only for hits; the blocked cases
    // leave it at 0.
    float damageTextX;
};

class PunchShownTest : public ScreensTest, public ::testing::WithParamInterface<PunchCase> {};

// Both fighters punch in a round, so the test stops at the first punch received by the side named
// in the case and reads the screen then, before a later punch can replace the outcome.
TEST_P(PunchShownTest, TheScreenShowsTheOutcomeOfTheFirstPunchOnEachSide) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    GameWindow& screen = *Showing<GameWindow>();
    const PunchCase& punch = GetParam();
    const bool onPlayer = std::string(punch.defender) == "player";
    Host::ScriptedPlayer player({punch.move});
    // The callback runs for punches on either side; `seen` latches on the wanted defender. In the
    // "player" cases the player's own punch comes first and leaves it false.
    bool seen = false;
    Controller().onPunchResult.Subscribe([&](Fighter& defender, Fighter::PunchResult) {
        seen = seen || defender.IsPlayer() == onPlayer;
    });
    // The outcome is on screen once the cloud has come up after the punch.
    ASSERT_TRUE(RunUntil([&] { return seen; }, &player));
    world->Step(Frame);

    // The bar checked belongs to the fighter who was punched, not to the one who punched.
    const auto& health = onPlayer ? screen.playerHealth : screen.enemyHealth;
    EXPECT_EQ(screen.hitCloud->ActiveSelf(), std::string(punch.cloud) == "hit");
    EXPECT_EQ(screen.blockCloud->ActiveSelf(), std::string(punch.cloud) == "block");
    EXPECT_EQ(screen.damageText->Text(), punch.damageText);
    // A hit has further effects that a block lacks: a placed damage number, a red background
    // behind the bar and a health text that has left 100.
    if (std::string(punch.cloud) == "hit") {
        EXPECT_EQ(screen.damageTextTransform->AnchoredPosition().x, punch.damageTextX);
        EXPECT_EQ(health.progressBarBackground->Color(), screen.healthRedBackground);
        EXPECT_NE(health.textValue->Text(), "100");
        // The bar glides down, then its background turns back to black.
        ASSERT_TRUE(RunUntil(
            [&] { return health.progressBarBackground->Color() == screen.healthBlackBackground; },
            &player, 5.0f));
        // Progress and text are on one scale, health points and not a fraction: a bar whose text
        // says "80" must have a progress of 80. The comparison waits for the black background
        // because the bar is still moving before that.
        EXPECT_FLOAT_EQ(health.progressBar->Progress(), std::stof(health.textValue->Text()));
    } else {
        EXPECT_EQ(health.textValue->Text(), "100");
        EXPECT_EQ(health.progressBarBackground->Color(), screen.healthBlackBackground);
    }
}

// With the opponent guarding the chest and punching the head, a punch to the head lands and one to
// the chest is blocked; a guard on the head blocks and one on the groin lets the punch through.
// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Punches, PunchShownTest,
    ::testing::Values(
        // Round 1: the opponent guards the chest and punches the head.
        PunchCase{"HitOnTheOpponent", {Zone::Head, Zone::Head}, "enemy", "hit", "-20", 135.0f},
        PunchCase{"BlockedByTheOpponent", {Zone::Chest, Zone::Head}, "enemy", "block", "", 0.0f},
        PunchCase{"HitOnThePlayer", {Zone::Chest, Zone::Groin}, "player", "hit", "-15", -130.0f},
        PunchCase{"BlockedByThePlayer", {Zone::Chest, Zone::Head}, "player", "block", "", 0.0f}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A single move, repeated every round until someone is knocked out, and whether the player wins
// with it.
struct FightCase {
    const char* name;
    Host::Move move;
    bool win;
};

class KnockoutTest : public ScreensTest, public ::testing::WithParamInterface<FightCase> {};

// The result window is awaited rather than a count of punches, so the test does not depend on how
// many rounds the knockout takes.
TEST_P(KnockoutTest, AKnockoutOpensTheResultWindowWithItsPanel) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    GameWindow& screen = *Showing<GameWindow>();
    Host::ScriptedPlayer player({GetParam().move});
    ASSERT_TRUE(RunUntil([&] { return Showing<FightResultWindow>() != nullptr; }, &player));
    FightResultWindow& result = *Showing<FightResultWindow>();
    // Exactly one of the two panels may be active, so both are compared with the case, one of them
    // negated.
    EXPECT_EQ(result.winContainer->ActiveSelf(), GetParam().win);
    EXPECT_EQ(result.looseContainer->ActiveSelf(), !GetParam().win);
    // The knocked-out fighter's bar dropped at once and stays red; no damage number came up.
    const auto& fallen = GetParam().win ? screen.enemyHealth : screen.playerHealth;
    // The text, the bar and the background are read as soon as the window shows, with no time left
    // for a glide: after a knockout the bar has to be at 0 already.
    EXPECT_EQ(fallen.textValue->Text(), "0");
    EXPECT_EQ(fallen.progressBar->Progress(), 0.0f);
    EXPECT_EQ(fallen.progressBarBackground->Color(), screen.healthRedBackground);
}

// Groin and head wins because the opponent guards the chest in round 1 and the head afterwards,
// never the groin, while its punches to the head meet the guard. Head and chest loses: the head
// punch lands in round 1 and is blocked from round 2 on, while the chest guard lets each punch to
// the head through.
INSTANTIATE_TEST_SUITE_P(Fights, KnockoutTest,
                         ::testing::Values(FightCase{"Won", {Zone::Groin, Zone::Head}, true},
                                           FightCase{"Lost", {Zone::Head, Zone::Chest}, false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct ResultButtonCase {
    const char* name;
    Host::Move move;
    // A pointer to a member, so that the table can name a button before a result window exists;
    // the test applies it to the live window with `result.*`.
    Engine::Handle<Engine::UI::Button> FightResultWindow::*button;
    // The back key instead of a click on the button: it means the same there.
    bool backKey = false;
};

class ResultButtonTest : public ScreensTest,
                         public ::testing::WithParamInterface<ResultButtonCase> {};

// Fights to a knockout, leaves the result window by the button or the back key, then checks that
// the whole scene was replaced and not just the window closed.
TEST_P(ResultButtonTest, EveryResultButtonAndTheBackKeyStartANewFightInAFreshScene) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    Host::ScriptedPlayer player({GetParam().move});
    ASSERT_TRUE(RunUntil([&] { return Showing<FightResultWindow>() != nullptr; }, &player));
    FightResultWindow& result = *Showing<FightResultWindow>();
    Engine::UI::Button& button = *(result.*GetParam().button);
    // The panel comes up first, as a person would wait for it.
    ASSERT_TRUE(RunUntil([&] { return button.IsInteractable(); }));
    // A handle turns false when its object is destroyed, so it can be tested after the scene
    // change; a plain pointer would dangle there.
    const Engine::Handle<GameController> oldFight(Controller());
    if (GetParam().backKey) {
        // The key is held for one frame and then released. The release is picked up by the step
        // that follows the check on the old fight.
        world->GetInput().PressKey(Engine::Key::Escape);
        world->Step(Frame);
        world->GetInput().ReleaseKey(Engine::Key::Escape);
    } else {
        Click(button);
    }
    EXPECT_FALSE(oldFight) << "the old scene is gone";
    // The click or key press has already removed the old scene; the new one opens its first window
    // in its first frame, so the fight screen is looked up after one more step.
    world->Step(Frame);
    GameWindow* screen = Showing<GameWindow>();
    ASSERT_NE(screen, nullptr);
    // Round 1 and full health on both bars show that no state of the finished fight was carried
    // over.
    EXPECT_EQ(Controller().RoundNumber(), 1);
    EXPECT_EQ(screen->enemyHealth.textValue->Text(), "100");
    EXPECT_EQ(screen->playerHealth.textValue->Text(), "100");
    // The old fight's screen went with its fight: the one open is the new one.
    EXPECT_EQ(BaseModule::Windows::WindowsManager::Instance()
                  ->GetOpennedWindow(ToId(WindowType::Game))
                  .Get(),
              screen);
}

// In the back key cases the named button is not pressed. It still matters, because the test waits
// for it to become interactable before sending the key, so it has to belong to the panel which
// that outcome shows.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ResultButtonTest,
    ::testing::Values(
        ResultButtonCase{
            "WinContinue", {Zone::Groin, Zone::Head}, &FightResultWindow::winContinueButton},
        ResultButtonCase{
            "LooseContinue", {Zone::Head, Zone::Chest}, &FightResultWindow::looseContinueButton},
        ResultButtonCase{"Replay", {Zone::Groin, Zone::Head}, &FightResultWindow::replayButton},
        ResultButtonCase{"BackKeyAfterAWin",
                         {Zone::Groin, Zone::Head},
                         &FightResultWindow::winContinueButton,
                         true},
        ResultButtonCase{"BackKeyAfterALoss",
                         {Zone::Head, Zone::Chest},
                         &FightResultWindow::looseContinueButton,
                         true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A screen size in pixels and a repeated move that decides which of the two panels is laid out on
// it.
struct ResultLayoutCase {
    const char* name;
    int width;
    int height;
    Host::Move move;
};

class ResultLayoutTest : public ScreensTest,
                         public ::testing::WithParamInterface<ResultLayoutCase> {};

// Builds the rectangle from two opposite corners, 0 and 2, and takes corner 0 as the minimum.
// Corners at (100, 200) and (300, 260) give x 100, y 200, width 200 and height 60. The result is
// compared with pixel sizes, so the canvas corners have to be in screen pixels.
Engine::UI::Rect ScreenRect(const Engine::Component& control) {
    const auto corners = control.GetComponent<Engine::UI::RectTransform>()->WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// REPLAY is a choice of its own beside the panel's continue button: in a place of its own on any
// screen, smaller, and of another colour, so that it reads as the second choice.
TEST_P(ResultLayoutTest, ReplayIsASmallerSecondChoiceApartFromContinue) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame(GetParam().width, GetParam().height);
    Host::ScriptedPlayer player({GetParam().move});
    ASSERT_TRUE(RunUntil([&] { return Showing<FightResultWindow>() != nullptr; }, &player));
    FightResultWindow& result = *Showing<FightResultWindow>();
    Engine::UI::Button& replay = *result.replayButton;
    // Measuring starts once the button is interactable, so that the layout is not read while the
    // panel is still coming up.
    ASSERT_TRUE(RunUntil([&] { return replay.IsInteractable(); }));
    // The window owns a continue button for each outcome; the one to compare with REPLAY is on the
    // panel that is active.
    Engine::UI::Button& next =
        result.winContainer->ActiveSelf() ? *result.winContinueButton : *result.looseContinueButton;
    const Engine::UI::Rect replayRect = ScreenRect(replay);
    const Engine::UI::Rect nextRect = ScreenRect(next);
    // One above the other, with room between them for a finger.
    const float gap =
        std::max(nextRect.YMin() - replayRect.YMax(), replayRect.YMin() - nextRect.YMax());
    // The gap is the larger of two signed distances, so it works whichever button is on top. With
    // REPLAY at 100..150 and continue at 200..300 the distances are 50 and -200, which gives 50;
    // if the two overlap vertically both are negative and the check fails.
    EXPECT_GE(gap, 16.0f) << "replay " << replayRect.YMin() << ".." << replayRect.YMax()
                          << ", continue " << nextRect.YMin() << ".." << nextRect.YMax();
    // REPLAY may have at most 70% of the other button's height: beside a button 100 high it can be
    // 70 high but not 71.
    EXPECT_LE(replayRect.height, 0.7f * nextRect.height);
    EXPECT_LT(replayRect.width, nextRect.width);
    // Works for both buttons because each keeps its text in a child named "Caption".
    const auto captionSize = [](const Engine::UI::Button& button) {
        return button.Owner().Find("Caption")->GetComponent<Engine::UI::TextLabel>()->FontSize();
    };
    EXPECT_LT(captionSize(replay), captionSize(next));
    EXPECT_NE(replay.GetComponent<Engine::UI::Image>()->Color(),
              next.GetComponent<Engine::UI::Image>()->Color());
    const Engine::UI::Rect screen{0, 0, static_cast<float>(GetParam().width),
                                  static_cast<float>(GetParam().height)};
    EXPECT_TRUE(screen.Contains({replayRect.x, replayRect.y}) &&
                screen.Contains({replayRect.x + replayRect.width, replayRect.y}))
        << "on the screen";
}

// Both outcomes are measured on 720 x 1280, and the losing panel also on a wide and on a taller
// screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, ResultLayoutTest,
    ::testing::Values(ResultLayoutCase{"PhoneWon", 720, 1280, {Zone::Groin, Zone::Head}},
                      ResultLayoutCase{"PhoneLost", 720, 1280, {Zone::Head, Zone::Chest}},
                      ResultLayoutCase{"WideLost", 1280, 720, {Zone::Head, Zone::Chest}},
                      ResultLayoutCase{"TallLost", 720, 1560, {Zone::Head, Zone::Chest}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace

namespace {

// Runs the first start in a child process that is killed straight after Play, then starts again in
// the parent. The fixture chose the data folder before the fork, so both processes use the same
// one although its name contains a process id. The parent has no world of its own yet at the fork.
TEST_F(ScreensTest, TheAcceptanceSurvivesAKillRightAfterPlay) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child must not leave this branch: it would go on as a second copy of the test program
    // and run the parent's checks and the tests after them. SIGKILL cannot be caught, so no
    // destructor or exit handler gets a chance to write anything.
    if (child == 0) {
        StartGame();
        LicenseWindow& license = *Showing<LicenseWindow>();
        Click(*license.licenseToggle);
        Click(*license.playButton);
        // No orderly quit: whatever was not on the disk yet is lost here.
        raise(SIGKILL);
    }
    // Waits until the child is dead before touching the shared folder. Checking for SIGKILL itself
    // tells the intended end from a crash on the way there, which would end the child with another
    // signal and make the rest of the test meaningless.
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Engine::PlayerPrefs::Close();  // read what the child left on the disk
    StartGame();
    EXPECT_EQ(Showing<LicenseWindow>(), nullptr);
    EXPECT_NE(Showing<GameWindow>(), nullptr);
}

// Plants a file that is no database where the preferences belong, then expects the game to start
// as on a first run, to put the old file aside and to log something about it.
TEST_F(ScreensTest, ADamagedPreferenceFileNeitherStopsTheGameNorIsLost) {
    const std::filesystem::path file = Engine::PlayerPrefs::FilePath();
    // The store is closed before its file is replaced, so that the next start has to open the
    // planted one.
    Engine::PlayerPrefs::Close();
    // SetUp removed the data folder, so it may not exist yet, and an ofstream does not create
    // missing folders.
    std::filesystem::create_directories(file.parent_path());
    {
        // The inner scope closes the stream, which flushes the text to the file before the game
        // opens it.
        std::ofstream damaged(file, std::ios::binary);
        damaged << "this is not a database, but it is the user's file";
    }
    // Has to exist before StartGame, since the lines of interest are written while the store is
    // being opened.
    Engine::LogCapture log;
    StartGame();
    EXPECT_NE(Showing<LicenseWindow>(), nullptr)
        << "an empty store: the agreement is asked for again";
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        // Matches by prefix, so whatever follows ".damaged" is free: for a file "a.b", both
        // "a.b.damaged" and "a.b.damaged-1" count as kept.
        keptAside = keptAside || entry.path().filename().string().starts_with(
                                     file.filename().string() + ".damaged");
    }
    EXPECT_TRUE(keptAside);
    EXPECT_FALSE(log.Lines().empty());
}

}  // namespace

namespace {

// A device language and the exact title the agreement window must show in it.
struct LanguageCase {
    const char* language;
    const char* title;
};

class FirstWindowLanguageTest : public ScreensTest,
                                public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The override is made through a free function and not through the world, so destroying the
    // world does not undo it. It is set again here, ahead of the fixture's own clean-up, to keep
    // the case's language from reaching the tests that follow.
    void TearDown() override {
        BaseModule::Localization::OverrideDeviceLanguage("");
        ScreensTest::TearDown();
    }
};

// The language is overridden before StartGame because the agreement window opens within that call;
// a later override would come after the title was first shown.
TEST_P(FirstWindowLanguageTest, EvenTheFirstWindowComesUpInTheDevicesLanguage) {
    ASSERT_TRUE(BaseModule::Localization::OverrideDeviceLanguage(GetParam().language));
    Engine::LogCapture log;
    StartGame();
    LicenseWindow* license = Showing<LicenseWindow>();
    ASSERT_NE(license, nullptr);
    EXPECT_EQ(license->Owner().Find("Title")->GetComponent<Engine::UI::TextLabel>()->Text(),
              GetParam().title);
    // Warnings are allowed; an error logged during the start fails the case and its text is
    // printed.
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstWindowLanguageTest,
                         ::testing::Values(LanguageCase{"ru", "ПОЛЬЗОВАТЕЛЬСКОЕ СОГЛАШЕНИЕ"},
                                           LanguageCase{"en", "USER AGREEMENT"}),
                         [](const auto& testCase) { return std::string(testCase.param.language); });

}  // namespace

namespace {

// Counts clicks in pairs: the first changes nothing, the second swaps dark for light, and the
// third and fourth together swap back. The return shows that the count starts over after a switch.
TEST_F(ScreensTest, TwoClicksOnTheRoundNumberSwitchTheSurroundings) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    GameWindow& screen = *Showing<GameWindow>();
    const Engine::Handle<DebugEnvironmentToggle> toggle =
        world->FindAnyComponent<DebugEnvironmentToggle>();
    ASSERT_TRUE(toggle);
    // Reads both flags afresh at each call, dark first. Comparing them as a pair also catches both
    // surroundings being on, or both off.
    const auto surroundings = [&] {
        return std::pair{toggle->darkEnvironment->ActiveSelf(),
                         toggle->lightEnvironment->ActiveSelf()};
    };
    ASSERT_EQ(surroundings(), std::pair(true, false));
    Click(*screen.roundNumberStatic);
    EXPECT_EQ(surroundings(), std::pair(true, false)) << "one click is not a switch";
    Click(*screen.roundNumberStatic);
    EXPECT_EQ(surroundings(), std::pair(false, true));
    Click(*screen.roundNumberStatic);
    Click(*screen.roundNumberStatic);
    EXPECT_EQ(surroundings(), std::pair(true, false));
}

// A language and the label texts that must turn up in it. Paths start below the window's own
// object, so a button's caption reads "AttackZones/HEAD/Caption".
struct FightScreenLanguageCase {
    const char* language;
    // Texts seen on the screen's labels during the first round, by label path; for English they
    // are what the screen has always shown.
    std::vector<std::pair<std::string, std::string>> texts;
};

class FightScreenLanguageTest : public ScreensTest,
                                public ::testing::WithParamInterface<FightScreenLanguageCase> {
protected:
    void TearDown() override {
        BaseModule::Localization::OverrideDeviceLanguage("");
        ScreensTest::TearDown();
    }

    // Builds the path from the label upwards, putting each parent's name in front and leaving the
    // root's out. The object has to be strictly below `root`, because reaching it is what ends the
    // walk.
    static std::string PathOf(const Engine::SceneObject& object, const Engine::SceneObject& root) {
        std::string path = object.Name();
        for (const Engine::SceneObject* at = object.ParentObject(); at != &root;
             at = at->ParentObject()) {
            path = at->Name() + "/" + path;
        }
        return path;
    }
};

// Plays one whole round and gathers the label texts that appear in it, then looks for the expected
// ones in that collection.
TEST_P(FightScreenLanguageTest, WhatThePlayerReadsOnTheFightScreenIsInTheDevicesLanguage) {
    ASSERT_TRUE(BaseModule::Localization::OverrideDeviceLanguage(GetParam().language));
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    Engine::LogCapture log;
    StartGame();
    GameWindow& screen = *Showing<GameWindow>();
    // A hit on the opponent and a block of its punch: both clouds come up in the first round.
    Host::ScriptedPlayer player({{Zone::Head, Zone::Head}});
    // Texts such as the announcement and the cloud captions come and go, so one look at the screen
    // would miss some. The set keeps each path and text once, however many frames it stays up, and
    // keeps several texts of the same label side by side.
    std::set<std::pair<std::string, std::string>> seen;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& label :
                 screen.Owner().GetComponentsInChildren<Engine::UI::TextLabel>()) {
                seen.emplace(PathOf(label->Owner(), screen.Owner()), label->Text());
            }
            // The labels are gathered before this test, on every call, so the condition serves as
            // a per-frame hook as well as the end of the run.
            return Controller().RoundNumber() == 2;
        },
        &player));
    for (const auto& text : GetParam().texts) {
        EXPECT_TRUE(seen.contains(text)) << text.first << ": " << text.second;
    }
    // Looks for Latin letters byte by byte. The bytes of Cyrillic letters in UTF-8 are all above
    // 127 and are not letters in the default "C" locale, so "РАУНД 1" passes while "ROUND 1" fails
    // at its R. The cast is needed because isalpha is undefined for negative values, which a
    // signed char would give for those bytes.
    if (std::string(GetParam().language) == "ru") {
        // Whatever label the screen gains, none may stay in English.
        for (const auto& [path, text] : seen) {
            EXPECT_FALSE(
                std::any_of(text.begin(), text.end(),
                            [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                << path << ": " << text;
        }
    }
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
    }
}

// The English list spells out a text from each group of labels. The Russian one can be shorter,
// since the letter check already covers the labels it does not name.
INSTANTIATE_TEST_SUITE_P(
    Languages, FightScreenLanguageTest,
    ::testing::Values(FightScreenLanguageCase{"en",
                                              {{"PlayerHealth/Name", "YOU"},
                                               {"EnemyHealth/Name", "RIVAL"},
                                               {"RoundStatic", "ROUND 1"},
                                               {"RoundAnnounce", "ROUND 1"},
                                               {"AttackZones/Title", "CHOOSE YOUR PUNCH"},
                                               {"BlockZones/Title", "CHOOSE YOUR GUARD"},
                                               {"AttackZones/HEAD/Caption", "HEAD"},
                                               {"AttackZones/CHEST/Caption", "CHEST"},
                                               {"BlockZones/GROIN/Caption", "GROIN"},
                                               {"Outcome/HitCloud/Caption", "HIT!"},
                                               {"Outcome/BlockCloud/Caption", "BLOCK"}}},
                      FightScreenLanguageCase{"ru",
                                              {{"PlayerHealth/Name", "ВЫ"},
                                               {"RoundStatic", "РАУНД 1"},
                                               {"RoundAnnounce", "РАУНД 1"},
                                               {"BlockZones/HEAD/Caption", "ГОЛОВА"}}}),
    [](const auto& testCase) { return std::string(testCase.param.language); });

}  // namespace

namespace {

// A panel that gets two presses at once and the phase the fight must be in right afterwards.
struct SameFramePressCase {
    const char* name;
    // Which panel the two fingers come down on together; the other is pressed alone.
    std::vector<GameWindow::ZoneButton> GameWindow::*panel;
    // The phase that follows a single choice on that panel. If the second press counted as well,
    // the fight could end up elsewhere.
    GamePhase phaseAfter;
};

class SameFramePressTest : public ScreensTest,
                           public ::testing::WithParamInterface<SameFramePressCase> {
protected:
    // Both pointers click in the same frames: the mouse on one button, a finger on the other.
    void ClickTogether(const Engine::UI::Button& first, const Engine::UI::Button& second) {
        // Two pointers are needed because one cannot press two places at once; the second is a
        // touch with an id of its own.
        Engine::UI::PointerScript mouse;
        Engine::UI::PointerScript finger(Engine::UI::PointerDevice::Touch, 1);
        mouse.Click(first.GetComponent<Engine::UI::RectTransform>()->ScreenCenter());
        finger.Click(second.GetComponent<Engine::UI::RectTransform>()->ScreenCenter());
        // Both pointers are fed before each step. PointerScript::Run steps the world itself, so
        // running the scripts one after the other would put the presses in different frames. The
        // loop goes on until the slower of the two has finished.
        while (!mouse.IsDone() || !finger.IsDone()) {
            mouse.FeedFrame(world->GetInput());
            finger.FeedFrame(world->GetInput());
            world->Step(Frame);
        }
    }
};

// Plays round 1 with a double press on one panel and a single press on the other, then checks that
// the round ran its normal course.
TEST_P(SameFramePressTest, TwoPressesInOneFrameChooseOneZoneAndTheRoundRunsOn) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    GameWindow& screen = *Showing<GameWindow>();
    std::vector<std::string> punches;
    Controller().onPunchResult.Subscribe([&](Fighter& defender, Fighter::PunchResult) {
        punches.emplace_back(defender.IsPlayer() ? "on player" : "on opponent");
    });
    // The attack panel comes first because the fight asks for the attack before the guard; in the
    // other order the wait for the guard buttons would run out.
    for (auto panel : {&GameWindow::attackZones, &GameWindow::blockZones}) {
        const std::vector<GameWindow::ZoneButton>& buttons = screen.*panel;
        ASSERT_TRUE(RunUntil([&] { return buttons[0].button->Interactable(); }));
        if (panel == GetParam().panel) {
            // The two presses name different zones, the first and the third button of the panel,
            // so they really compete for the choice.
            ClickTogether(*buttons[0].button, *buttons[2].button);
            EXPECT_EQ(Controller().ActivePhase(), GetParam().phaseAfter);
        } else {
            Click(*buttons[0].button);
        }
    }
    // The round is over when the fight is back in RoundStart. A choice of guard has just been
    // made, so this cannot be the start of round 1.
    ASSERT_TRUE(RunUntil([&] { return Controller().ActivePhase() == GamePhase::RoundStart; }));
    EXPECT_EQ(Controller().RoundNumber(), 2);
    // A second accepted choice could show up as an extra punch, so the whole list is compared and
    // not just its last entry.
    EXPECT_EQ(punches, (std::vector<std::string>{"on opponent", "on player"}))
        << "the player punches first, the opponent once";
}

INSTANTIATE_TEST_SUITE_P(Panels, SameFramePressTest,
                         ::testing::Values(SameFramePressCase{"Attack", &GameWindow::attackZones,
                                                              GamePhase::ChooseBlock},
                                           SameFramePressCase{"Guard", &GameWindow::blockZones,
                                                              GamePhase::FightAttack}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace

namespace {

// Size of the scene that survives loads. The defaulted comparison lets two counts be checked as
// one value; a failure message has to spell the numbers out, because the struct has no printer.
struct KeptAlive {
    std::size_t objects = 0;
    std::size_t components = 0;
    bool operator==(const KeptAlive&) const = default;
};

// Adds the object and everything below it to `counted` without resetting it, so several roots can
// share one total. A root with two components and one child with one component adds 2 objects and
// 3 components.
void Count(const Engine::SceneObject& object, KeptAlive& counted) {
    ++counted.objects;
    counted.components += object.ComponentCount();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Count(object.ChildAt(i), counted);
    }
}

// Walks the roots of the keep-alive scene alone; objects of the current scene are not counted,
// since they are replaced with every new fight anyway.
KeptAlive CountKeptAlive(Engine::World& world) {
    KeptAlive counted;
    const Engine::Scene& scene = world.KeepAliveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Count(scene.RootAt(i), counted);
    }
    return counted;
}

// The order is part of the result, from the bottom of the stack to the top: an agreement with the
// fight above it is listed as License, then Game.
std::vector<std::int32_t> OpenWindows() {
    return BaseModule::Windows::WindowsManager::Instance()->OpenWindowIds();
}

// Plays several fights in a row in one world and takes a snapshot at the start of each, to catch
// windows left open and objects that pile up from fight to fight. The agreement is not stored
// beforehand, so the scripted player has to pass it first.
TEST_F(ScreensTest, EachFightsStackHoldsItsFightScreenAloneAndNothingPilesUp) {
    StartGame();
    Host::ScriptedPlayer player({{Zone::Groin, Zone::Head}});
    // At each fight's start: the windows open, and what the scene that survives loads holds.
    std::vector<std::vector<std::int32_t>> stacks;
    std::vector<KeptAlive> keptAlive;
    // A new fight is recognised by the id of its screen, so each one is recorded once, in the
    // first frame in which it is seen.
    Engine::ObjectId lastScreen{};
    constexpr int Fights = 5;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (GameWindow* screen = Showing<GameWindow>(); screen && screen->Id() != lastScreen) {
                lastScreen = screen->Id();
                stacks.push_back(OpenWindows());
                keptAlive.push_back(CountKeptAlive(*world));
            }
            // With Fights at 5 this waits for five results and six recorded starts, the sixth
            // being the fight after the fifth result. The sixth screen shows at the moment it is
            // recorded, so the run goes on until it no longer does.
            return player.ResultsSeen() == Fights && Showing<GameWindow>() == nullptr &&
                   stacks.size() == Fights + 1;
        },
        &player, Fights * 60.0f));
    // The first fight was opened from the agreement, which stays beneath it.
    const std::vector<std::int32_t> agreementThenFight{ToId(WindowType::License),
                                                       ToId(WindowType::Game)};
    EXPECT_EQ(stacks[0], agreementThenFight) << "the first run passes the agreement";
    for (std::size_t fight = 1; fight < stacks.size(); ++fight) {
        // Later fights begin in a freshly loaded scene with the acceptance already stored, so no
        // agreement may lie under them. Index 1 is the second fight, hence the + 1 in the
        // messages.
        EXPECT_EQ(stacks[fight], std::vector<std::int32_t>{ToId(WindowType::Game)})
            << "fight " << fight + 1;
        // The second fight is the reference because the first is reached by another way, through
        // the agreement, and may hold different objects. From the second on the way is the same,
        // so any growth is a leftover.
        EXPECT_EQ(keptAlive[fight], keptAlive[1])
            << "fight " << fight + 1 << ": " << keptAlive[fight].objects << " objects, "
            << keptAlive[fight].components << " components against " << keptAlive[1].objects << ", "
            << keptAlive[1].components;
    }
}

// Back from a fight whose opponent the developer key S threw down, to the agreement, then play
// again: the game must neither hang nor start a fight with a fighter that has gone down.
TEST_F(ScreensTest, PlayAfterBackingOutOfAFightWithAFighterDownStartsAFreshOne) {
    // The acceptance is not stored beforehand, so that the agreement lies under the fight and the
    // back key has a window to return to.
    StartGame();
    Host::ScriptedPlayer player({{Zone::Groin, Zone::Head}});
    ASSERT_TRUE(RunUntil([&] { return Showing<GameWindow>() != nullptr; }, &player));
    const Engine::Handle<GameController> thrownDown(Controller());
    // Steps once with the key down and once after its release, so that the next key arrives on
    // clean input and not in the same frame as this release.
    const auto pressKey = [&](Engine::Key key) {
        world->GetInput().PressKey(key);
        world->Step(Frame);
        world->GetInput().ReleaseKey(key);
        world->Step(Frame);
    };
    pressKey(Engine::Key::S);
    pressKey(Engine::Key::Escape);
    LicenseWindow* license = Showing<LicenseWindow>();
    ASSERT_NE(license, nullptr);
    // The tick box is not clicked again: its tick from the first pass is still there, and another
    // click would clear it and disable Play.
    Click(*license->playButton);
    world->Step(Frame);
    EXPECT_FALSE(thrownDown) << "the fight runs in a fresh scene";
    EXPECT_EQ(OpenWindows(), std::vector<std::int32_t>{ToId(WindowType::Game)});
    int punches = 0;
    // Controller() looks the component up at each call, so this subscribes to the new fight's
    // controller; the one from before went with its scene.
    Controller().onPunchResult.Subscribe([&](Fighter&, Fighter::PunchResult) { ++punches; });
    ASSERT_TRUE(RunUntil([&] { return Controller().RoundNumber() == 3; }, &player, 60.0f))
        << "the fight goes on round after round";
    // Reaching round 3 means two finished rounds with one punch from each fighter, 2 x 2 = 4.
    EXPECT_EQ(punches, 4);
}

}  // namespace

namespace {

// What the README promises of the developer keys: S throws the opponent down without touching
// health, its state machine goes off and the fight stops at its next punch; R starts afresh.
TEST_F(ScreensTest, AfterSTheFightStopsAtTheOpponentsPunchUntilR) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    Host::ScriptedPlayer player({{Zone::Groin, Zone::Head}});
    // Returns right after the release without another step, so a caller that needs the release
    // processed has to step the world itself.
    const auto pressKey = [&](Engine::Key key) {
        world->GetInput().PressKey(key);
        world->Step(Frame);
        world->GetInput().ReleaseKey(key);
    };
    pressKey(Engine::Key::S);
    std::vector<std::string> punches;
    const Engine::Handle<GameController> stopped(Controller());
    Controller().onPunchResult.Subscribe([&](Fighter& defender, Fighter::PunchResult) {
        punches.emplace_back(defender.IsPlayer() ? "on player" : "on opponent");
    });
    // A timeout is the expected result: about 1800 frames pass without round 2, although the
    // scripted player keeps playing.
    EXPECT_FALSE(RunUntil([&] { return Controller().RoundNumber() == 2; }, &player, 30.0f));
    // The player's punch is still thrown and reported; the opponent's reply is not, which leaves
    // the fight waiting in FightBlock.
    EXPECT_EQ(punches, std::vector<std::string>{"on opponent"});
    EXPECT_EQ(Controller().ActivePhase(), GamePhase::FightBlock);

    pressKey(Engine::Key::R);
    world->Step(Frame);
    EXPECT_FALSE(stopped);
    // The restarted fight reaches round 2 within the same 30 seconds, which shows that the limit
    // above was long enough and the earlier fight had really stopped.
    ASSERT_TRUE(RunUntil([&] { return Controller().RoundNumber() == 2; }, &player, 30.0f));
}

}  // namespace

namespace {

// The scripted player's moves: one a round, and the last one repeats rather than the list
// starting over.
TEST_F(ScreensTest, TheScriptedPlayersLastMoveRepeats) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    // From round 2 on the opponent guards the head and punches it: head/head is all blocks,
    // groin/chest a hit either way.
    Host::ScriptedPlayer player({{Zone::Head, Zone::Head}, {Zone::Groin, Zone::Chest}});
    // Grouped by the round in which a punch falls, so that each round can be held against the move
    // meant for it.
    std::map<int, std::vector<std::string>> punchesByRound;
    Controller().onPunchResult.Subscribe([&](Fighter& defender, Fighter::PunchResult result) {
        punchesByRound[Controller().RoundNumber()].push_back(
            std::string(defender.IsPlayer() ? "player " : "opponent ") +
            std::string(ToString(result)));
    });
    // Round 4 is the first moment at which rounds 1 to 3 are complete, one more round than there
    // are moves in the list.
    ASSERT_TRUE(RunUntil([&] { return Controller().RoundNumber() == 4; }, &player));
    const std::vector<std::string> groinChest{"opponent Hit", "player Hit"};
    // Head/head against an opponent who guards the chest and punches the head: the player's punch
    // lands and the reply is blocked.
    EXPECT_EQ(punchesByRound[1], (std::vector<std::string>{"opponent Hit", "player Block"}));
    EXPECT_EQ(punchesByRound[2], groinChest);
    // The deciding round, the third with a list of two moves. Starting over would play head/head
    // again and give two blocks; two hits show that groin/chest was repeated.
    EXPECT_EQ(punchesByRound[3], groinChest);
}

}  // namespace

namespace {

// A copy of a window's template made outside the manager, as a window placed in a scene by itself
// is: whatever it would open is not opened, a warning says so, and the game goes on.
struct UnmanagedWindowCase {
    const char* name;
    // The window that is copied. It also fixes the concrete type, which `press` relies on when it
    // casts the copy.
    WindowType window;
    // Whether the agreement was accepted in an earlier run, so that the fight screen comes first.
    bool accepted;
    // The control pressed on the copy, once it is there.
    void (*press)(BaseModule::Windows::Window& copy);
    // Named in the expected warning; this window must not appear among the open ones.
    WindowType wouldOpen;
};

class UnmanagedWindowTest : public ScreensTest,
                            public ::testing::WithParamInterface<UnmanagedWindowCase> {};

// Copies a window's template directly, presses a control on the copy and expects a warning in
// place of a new window.
TEST_P(UnmanagedWindowTest, OpensNothingAndSaysSo) {
    const UnmanagedWindowCase& unmanaged = GetParam();
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(unmanaged.accepted);
    StartGame();
    // The fight screen's controls answer only while the player chooses a zone.
    ASSERT_TRUE(RunUntil([&] {
        // When the agreement comes first there is no phase to wait for, and RunUntil returns
        // before its first step, as it checks the condition ahead of stepping.
        return !unmanaged.accepted || Controller().ActivePhase() == GamePhase::ChooseAttack;
    }));
    const Engine::Handle<BaseModule::Windows::WindowsManager> manager =
        BaseModule::Windows::WindowsManager::Instance();
    const Engine::SceneObject* windowTemplate = nullptr;
    for (const Engine::Handle<Engine::SceneObject>& entry : manager->windows) {
        // Templates are matched by the id on their Window component, not by name or by their place
        // in the list.
        if (entry->GetComponent<BaseModule::Windows::Window>()->id == ToId(unmanaged.window)) {
            windowTemplate = entry.Get();
        }
    }
    ASSERT_NE(windowTemplate, nullptr);
    // Taken before the copy is made, so the later comparison covers both the copying and the
    // press.
    const std::vector<std::int32_t> open = manager->OpenWindowIds();

    // Instantiated through the world and not with OpenWindow, so the copy is never handed to a
    // manager and has none to ask for another window.
    Engine::SceneObject& copy = world->Instantiate(*windowTemplate, nullptr);
    BaseModule::Windows::Window& window = *copy.GetComponent<BaseModule::Windows::Window>();
    // Started after the copy is made, so the captured lines come from the press and the one frame
    // after it.
    Engine::LogCapture log;
    unmanaged.press(window);
    world->Step(Frame);

    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Window with id " + std::to_string(ToId(unmanaged.window)) + " on '" +
                                 copy.Name() +
                                 "' has no windows manager to open the window with id " +
                                 std::to_string(ToId(unmanaged.wouldOpen))));
    // The whole list is compared, so a window closed by the press would fail the test just as an
    // opened one would.
    EXPECT_EQ(manager->OpenWindowIds(), open);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, UnmanagedWindowTest,
    ::testing::Values(UnmanagedWindowCase{"AgreementPlay", WindowType::License, false,
                                          [](BaseModule::Windows::Window& copy) {
                                              // The cast holds because the copy comes from the
                                              // template with this case's window id. Ticking comes
                                              // first, as Play is not interactable without it.
                                              // Both controls are worked directly and not by
                                              // screen position, where the managed window stands
                                              // as well.
                                              auto& license = static_cast<LicenseWindow&>(copy);
                                              license.licenseToggle->SetIsOn(true);
                                              license.playButton->Press();
                                          },
                                          WindowType::Game},
                      UnmanagedWindowCase{"FightScreenGear", WindowType::Game, true,
                                          [](BaseModule::Windows::Window& copy) {
                                              // The copy's controls come up out of reach until its
                                              // first phase.
                                              auto& gear =
                                                  *static_cast<GameWindow&>(copy).settingsButton;
                                              gear.SetInteractable(true);
                                              gear.Press();
                                          },
                                          WindowType::Settings}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
