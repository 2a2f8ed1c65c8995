#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SceneZeroFixture.h"
#include "app/ScriptedPlayer.h"
#include "base/tools/Storage.h"
#include "base/tools/ui/PageScrollRect.h"
#include "game/fight/FightSound.h"
#include "game/scenes/GalleryScene.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/GameWindow.h"
#include "game/screens/LicenseWindow.h"
#include "game/screens/SettingsWindow.h"
#include "platform/audio/SoundSynthesis.h"
#include "platform/audio/Sounds.h"
#include "platform/ui/PointerScript.h"
#include "platform/ui/Selectable.h"
#include "support/CaseName.h"
#include "support/RecordingSoundOutput.h"

// Every button and toggle of every screen, pressed with the pointer as a finger would: each press
// is heard as one tap, whichever screen the control is on, and none is heard twice.
namespace {

using BaseModule::Tools::Storage;
using Engine::Testing::RecordingSoundOutput;
using Zone = Fighter::PunchZone;

constexpr int Rate = 48000;

class ControlTapTest;

struct TapCase {
    const char* name;
    // Brings the game to where the control can be pressed, and gives the control.
    std::function<Engine::UI::Selectable&(ControlTapTest&)> reach;
    // Whether its press is heard (the sound switched off by its own toggle is not).
    bool heard = true;
};

class ControlTapTest : public SceneZeroFixture, public ::testing::WithParamInterface<TapCase> {
public:
    // For the cases' ways to their controls.
    using SceneZeroFixture::Click;
    using SceneZeroFixture::Frame;
    using SceneZeroFixture::RunUntil;
    using SceneZeroFixture::world;

    void StartListening() {
        world->Service<Engine::Audio::Sounds>().Attach(
            std::make_unique<RecordingSoundOutput>(heard, Rate));
    }

    LicenseWindow& OnTheAgreement() {
        StartGame();
        StartListening();
        return *Showing<LicenseWindow>();
    }

    GameWindow& WhenChoosing(GamePhase phase) {
        Storage::SetLicenseAgreementWasShown(true);
        StartGame();
        StartListening();
        GameWindow& screen = *Showing<GameWindow>();
        const auto& zones =
            phase == GamePhase::ChooseAttack ? screen.attackZones : screen.blockZones;
        EXPECT_TRUE(RunUntil([&] {
            return Controller().ActivePhase() == phase && zones[0].button->IsInteractable();
        }));
        return screen;
    }

    SettingsWindow& InTheSettings() {
        Click(*WhenChoosing(GamePhase::ChooseAttack).settingsButton);
        return *Showing<SettingsWindow>();
    }

    FightResultWindow& OnTheResult(Host::Move move) {
        Storage::SetLicenseAgreementWasShown(true);
        StartGame();
        StartListening();
        Host::ScriptedPlayer fighter({move});
        EXPECT_TRUE(RunUntil([&] { return Showing<FightResultWindow>() != nullptr; }, &fighter));
        // Past the knockout's sound, and the window's buttons in reach.
        RunUntil([] { return false; }, nullptr, 3.0f);
        return *Showing<FightResultWindow>();
    }

    BaseModule::Tools::UI::PageScrollRect& InTheGallery() {
        world = std::make_unique<Engine::World>();
        Engine::Application::Attach(*world);
        world->Service<Engine::UI::Screen>().SetSize(720, 1280);
        GalleryScene::Register(*world);
        world->LoadScene(GalleryScene::BuildIndex);
        world->Step(Frame);
        StartListening();
        return *world->FindAnyComponent<BaseModule::Tools::UI::PageScrollRect>();
    }

    // What is heard from the frame in which `control` is let go, for as long as a tap lasts.
    std::vector<float> HeardOnPressing(Engine::UI::Selectable& control) {
        const std::vector<float> tap = Engine::Audio::Synthesize(RecipeOf(FightSound::Tap), Rate);
        const Engine::Vector2 at =
            control.GetComponent<Engine::UI::RectTransform>()->ScreenCenter();
        // The taps of the presses that led here have died away.
        RunUntil([] { return false; }, nullptr, 0.1f);
        Engine::UI::PointerScript pointer;
        pointer.Press(at);
        pointer.FeedFrame(world->GetInput());
        world->Step(Frame);
        const std::size_t from = heard->samples.size();
        pointer.Release(at);
        pointer.FeedFrame(world->GetInput());
        world->Step(Frame);
        RunUntil([&] { return heard->samples.size() >= from + tap.size(); });
        return {heard->samples.begin() + static_cast<std::ptrdiff_t>(from),
                heard->samples.begin() + static_cast<std::ptrdiff_t>(from + tap.size())};
    }

    std::shared_ptr<RecordingSoundOutput::Heard> heard =
        std::make_shared<RecordingSoundOutput::Heard>();
};

TEST_P(ControlTapTest, APressIsHeardAsOneTap) {
    Engine::UI::Selectable& control = GetParam().reach(*this);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(control.IsInteractable());
    const std::vector<float> tap = Engine::Audio::Synthesize(RecipeOf(FightSound::Tap), Rate);
    const std::vector<float> pressed = HeardOnPressing(control);
    ASSERT_EQ(pressed.size(), tap.size());
    // How much of the tap's own waveform is heard: 1 for one tap, 2 for two at once, 0 for none.
    // The game's other sounds (the bell of a fight that a press starts) are of other pitches and
    // hardly share the tap's shape.
    double along = 0.0;
    double itself = 0.0;
    for (std::size_t i = 0; i < tap.size(); ++i) {
        along += static_cast<double>(pressed[i]) * tap[i];
        itself += static_cast<double>(tap[i]) * tap[i];
    }
    EXPECT_NEAR(along / itself, GetParam().heard ? 1.0 : 0.0, 0.1)
        << "the loudest heard is " << Engine::Testing::Loudest(pressed, 0, pressed.size())
        << ", a tap's " << Engine::Testing::Loudest(tap, 0, tap.size());
}

const TapCase TapCases[] = {
    {"AgreementTick",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         return *t.OnTheAgreement().licenseToggle;
     }},
    {"AgreementPlay",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         LicenseWindow& license = t.OnTheAgreement();
         t.Click(*license.licenseToggle);
         t.RunUntil([] { return false; }, nullptr, 0.5f);
         return *license.playButton;
     }},
    {"AttackZone",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         return *t.WhenChoosing(GamePhase::ChooseAttack).attackZones[1].button;
     }},
    {"GuardZone",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         GameWindow& screen = t.WhenChoosing(GamePhase::ChooseAttack);
         t.Click(*screen.attackZones[0].button);
         t.RunUntil([&] { return screen.blockZones[2].button->IsInteractable(); });
         return *screen.blockZones[2].button;
     }},
    {"Gear",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         return *t.WhenChoosing(GamePhase::ChooseAttack).settingsButton;
     }},
    {"SoundSwitchedOff",
     [](ControlTapTest& t) -> Engine::UI::Selectable& { return *t.InTheSettings().soundToggle; },
     false},
    {"SoundSwitchedOn",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         SettingsWindow& settings = t.InTheSettings();
         t.Click(*settings.soundToggle);
         return *settings.soundToggle;
     }},
    {"Vibration",
     [](ControlTapTest& t) -> Engine::UI::Selectable& { return *t.InTheSettings().vibroToggle; }},
    {"SettingsClose",
     [](ControlTapTest& t) -> Engine::UI::Selectable& { return *t.InTheSettings().BackButton(); }},
    {"NextFight",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         return *t.OnTheResult({Zone::Groin, Zone::Head}).winContinueButton;
     }},
    {"TryAgain",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         return *t.OnTheResult({Zone::Head, Zone::Chest}).looseContinueButton;
     }},
    {"Replay",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         return *t.OnTheResult({Zone::Groin, Zone::Head}).replayButton;
     }},
    {"GalleryNextPage",
     [](ControlTapTest& t) -> Engine::UI::Selectable& { return *t.InTheGallery().nextPageButton; }},
    {"GalleryPreviousPage",
     [](ControlTapTest& t) -> Engine::UI::Selectable& {
         BaseModule::Tools::UI::PageScrollRect& pager = t.InTheGallery();
         pager.SnapTo(1, false);
         t.world->Step(ControlTapTest::Frame);
         return *pager.prevPageButton;
     }},
};

INSTANTIATE_TEST_SUITE_P(Controls, ControlTapTest, ::testing::ValuesIn(TapCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
