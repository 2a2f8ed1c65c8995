/*
 * Plays whole fights through a scripted screen and checks which animation states the bear passes
 * through, then checks a switch that flips two debug surroundings. The bear's fixture builds
 * everything in scene 0, steps the world at a fixed rate and compares the state changes it
 * recorded with a sequence worked out from the number of rounds. The other fixture wires a toggle
 * to two objects and drives it by pointer clicks or by a direct call. Handles and pointers in both
 * fixtures are empty until their setup method has run.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/fight/Bear.h"
#include "game/fight/DebugEnvironmentDoubleClicker.h"
#include "game/fight/DebugEnvironmentToggle.h"
#include "game/scenes/FightScene.h"
#include "game/support/StandInFightScreen.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/UiScene.h"

namespace {

using Zone = Fighter::PunchZone;
constexpr float Frame = 1.0f / 60.0f;

// ---- The bear ----

struct BearCase {
    const char* name;
    StandInFightScreen::Move move;
    bool playerWins;
    // The round in which the fight ends, counted from 1; that last round may be cut short.
    int rounds;
};

void PrintTo(const BearCase& c, std::ostream* os) {
    *os << c.name;
}

class BearTest : public ::testing::TestWithParam<BearCase> {
protected:
    // Registers the builder and loads scene 0 at once, so the handles are set on return. The
    // builder may capture this because the world that holds it is a member of the fixture.
    void Load(StandInFightScreen::Move move) {
        world.RegisterScene(0, [this, move](Engine::World& w) {
            fight = BuildFight(w, {});
            auto& standIn = w.CreateObject("StandInScreen").AddComponent<StandInFightScreen>();
            standIn.controller = fight.controller;
            standIn.moves = {move};
            screen = Engine::Handle<StandInFightScreen>(standIn);

            // The body parts the bear's state machine moves, as the scene lays them out.
            Engine::SceneObject& bear = w.CreateObject("Bear");
            for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
                w.CreateObject(part, &bear);
            }
            animator = Engine::Handle<Engine::Animator>(bear.AddComponent<Engine::Animator>(
                Engine::AnimatorController::Load("animators/bear.json")));
            bear.AddComponent<Bear>();
        });
        world.LoadScene(0);
    }

    // Plays the fight to its end and a little beyond, noting every state the bear enters with
    // the fight's phase at that moment.
    std::vector<std::string> PlayAndWatch() {
        std::vector<std::string> seen;
        // The starting state is only a base for comparison and is not recorded, so the Idle of
        // round 1 does not appear in the result.
        std::string last(animator->CurrentStateName());
        // Caps the fight at about 600 * 60 = 36000 steps, so one that never finishes fails an
        // assertion in the test instead of hanging.
        for (int frame = 0; frame < static_cast<int>(600.0f / Frame) && !screen->finished;
             ++frame) {
            world.Step(Frame);
            const std::string now(animator->CurrentStateName());
            // States are sampled once per step: one entered and left within a single step goes
            // unseen, and the phase noted is the one reached by the end of that step.
            if (now != last) {
                seen.push_back(now + "@" + std::string(ToString(fight.controller->ActivePhase())));
                last = now;
            }
        }
        return seen;
    }

    // Declared first so that it is destroyed last, after the handles below that refer to its
    // objects.
    Engine::World world;
    FightObjects fight;
    Engine::Handle<StandInFightScreen> screen;
    Engine::Handle<Engine::Animator> animator;
};

TEST_P(BearTest, IdlesEachRoundRunsInTheOpponentsAttackAndIsStunnedOnlyByALoss) {
    const BearCase& c = GetParam();
    // Capturing starts before Load so that messages from reading the bear's animator file are
    // checked too.
    Engine::LogCapture log;
    Load(c.move);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    const std::vector<std::string> seen = PlayAndWatch();
    ASSERT_TRUE(screen->finished);
    ASSERT_EQ(fight.controller->IsPlayerWin(), c.playerWins);
    ASSERT_EQ(fight.controller->RoundNumber(), c.rounds);
    for (const Engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.level, Engine::LogLevel::Info)
            << "the bear's data should load and play without complaint: " << line.text;
    }

    // Every full round: a run while the opponent punches, back to idle when the next one starts.
    std::vector<std::string> expected;
    // The lost fight has 6 full rounds, giving 12 entries, plus 3 for its ending. The won fight
    // has 4, giving 8 and nothing more, because it ends in the player's attack before another
    // FightBlock begins.
    for (int round = 1; round < c.rounds; ++round) {
        expected.insert(expected.end(), {"Run@FightBlock", "Idle@RoundStart"});
    }
    if (!c.playerWins) {
        // The player falls to the opponent's punch, so the last round gets as far as its run.
        expected.insert(expected.end(),
                        {"Run@FightBlock", "Stun@FightResult", "Stunned@FightResult"});
    }
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fights, BearTest,
    ::testing::Values(
        // The groin is never guarded: five hits of 20 knock the opponent out in round 5's attack.
        BearCase{"Won", {Zone::Groin, Zone::Head}, true, 5},
        // Only the first head punch gets through, and 15 a round fells the player in round 7.
        BearCase{"Lost", {Zone::Head, Zone::Chest}, false, 7}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- The debug surroundings ----

class DebugEnvironmentTest : public Engine::UI::Testing::UiScene {
protected:
    // Puts both surroundings into the given state and wires them to the toggle before the clicker
    // exists. The raw pointers stay valid only while their objects live in the world.
    void Build(bool darkActive, bool lightActive) {
        dark = &world.CreateObject("DarkEnvironment");
        light = &world.CreateObject("LightEnvironment");
        dark->SetActive(darkActive);
        light->SetActive(lightActive);
        toggle = &world.CreateObject("EnvironmentToggle").AddComponent<DebugEnvironmentToggle>();
        toggle->darkEnvironment = dark->Self();
        toggle->lightEnvironment = light->Self();
        // The toggle is found when the clicker is created, so it comes first.
        switchElement = &AddImage("EnvironmentSwitch", {40, 1700}, {160, 160});
        switchElement->AddComponent<DebugEnvironmentDoubleClicker>();
    }

    void ClickSwitch() { Click(CenterOf(*switchElement)); }

    std::pair<bool, bool> Environments() const { return {dark->ActiveSelf(), light->ActiveSelf()}; }

    Engine::SceneObject* dark = nullptr;
    Engine::SceneObject* light = nullptr;
    DebugEnvironmentToggle* toggle = nullptr;
    Engine::SceneObject* switchElement = nullptr;
};

// The state changes on clicks 2, 4 and 6 and holds on the odd ones, so counting starts afresh
// after each pair instead of switching on every click from the second.
TEST_F(DebugEnvironmentTest, EverySecondClickSwitches) {
    Build(true, false);
    const std::pair<bool, bool> darkShown{true, false};
    const std::pair<bool, bool> lightShown{false, true};
    const std::pair<bool, bool> afterClicks[] = {darkShown, lightShown, lightShown,
                                                 darkShown, darkShown,  lightShown};
    int clicks = 0;
    for (const auto& expected : afterClicks) {
        ClickSwitch();
        ++clicks;
        EXPECT_EQ(Environments(), expected) << "after " << clicks << " clicks";
    }
}

// A miss between two hits neither switches nor counts. Were it counted, it would complete a pair
// with the first click and the check right after it would fail.
TEST_F(DebugEnvironmentTest, ClicksBesideTheSwitchAreNotCounted) {
    Build(true, false);
    ClickSwitch();
    Click({900, 200});
    EXPECT_EQ(Environments(), std::make_pair(true, false));
    ClickSwitch();
    EXPECT_EQ(Environments(), std::make_pair(false, true));
}

// Calls the toggle directly, without clicks. Equal starting states flip together, which shows that
// each object is inverted from its own state and not set to the opposite of the other.
TEST_F(DebugEnvironmentTest, ASwitchInvertsEachSurroundingOnItsOwn) {
    struct Case {
        std::pair<bool, bool> before;
        std::pair<bool, bool> after;
    };
    for (const Case& c : {Case{{true, false}, {false, true}}, Case{{false, true}, {true, false}},
                          Case{{true, true}, {false, false}}, Case{{false, false}, {true, true}}}) {
        Engine::SceneObject& darkObject = world.CreateObject("Dark");
        Engine::SceneObject& lightObject = world.CreateObject("Light");
        darkObject.SetActive(c.before.first);
        lightObject.SetActive(c.before.second);
        auto& environmentToggle =
            world.CreateObject("Toggle").AddComponent<DebugEnvironmentToggle>();
        environmentToggle.darkEnvironment = darkObject.Self();
        environmentToggle.lightEnvironment = lightObject.Self();
        environmentToggle.ChangeEnvironment();
        EXPECT_EQ(std::make_pair(darkObject.ActiveSelf(), lightObject.ActiveSelf()), c.after)
            << "from " << c.before.first << " " << c.before.second;
    }
}

TEST_F(DebugEnvironmentTest, BothActiveFlipTogetherThroughClicks) {
    Build(true, true);
    ClickSwitch();
    ClickSwitch();
    EXPECT_EQ(Environments(), std::make_pair(false, false));
    ClickSwitch();
    ClickSwitch();
    EXPECT_EQ(Environments(), std::make_pair(true, true));
}

TEST_F(DebugEnvironmentTest, WithoutAToggleClicksAreIgnored) {
    Build(true, false);
    ClickSwitch();
    // One click is already pending, so the next would complete a pair if the toggle were still
    // there. The fixture's toggle pointer must not be used after this.
    world.DestroyImmediate(*toggle);
    ClickSwitch();
    ClickSwitch();
    EXPECT_EQ(Environments(), std::make_pair(true, false));

    // This clicker is created when no toggle is left to find, and two clicks would be enough to
    // switch.
    Engine::SceneObject& lone = AddImage("LoneSwitch", {400, 400}, {160, 160});
    lone.AddComponent<DebugEnvironmentDoubleClicker>();
    Click(CenterOf(lone));
    Click(CenterOf(lone));
    EXPECT_EQ(Environments(), std::make_pair(true, false));
}

TEST_F(DebugEnvironmentTest, AMissingSurroundingIsReportedAndTheOtherStillSwitches) {
    Build(true, false);
    toggle->lightEnvironment.Reset();
    Engine::LogCapture log;
    toggle->ChangeEnvironment();
    EXPECT_FALSE(dark->ActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "DebugEnvironmentToggle \"EnvironmentToggle\": lightEnvironment is "
                             "not set"));
}

// Instantiating has to redirect the copied handles to the copy's own children. If they still
// pointed at the template's, the copy would stay unchanged and the template's objects would flip,
// which the last two checks would catch.
TEST_F(DebugEnvironmentTest, AnInstantiatedToggleSwitchesItsOwnSurroundings) {
    Engine::SceneObject& original = world.Template("environment", [&](Engine::SceneObject& root) {
        Engine::SceneObject& darkObject = world.CreateObject("Dark", &root);
        Engine::SceneObject& lightObject = world.CreateObject("Light", &root);
        lightObject.SetActive(false);
        auto& environmentToggle = root.AddComponent<DebugEnvironmentToggle>();
        environmentToggle.darkEnvironment = darkObject.Self();
        environmentToggle.lightEnvironment = lightObject.Self();
    });
    Engine::SceneObject& copy = world.Instantiate(original, nullptr);
    copy.GetComponent<DebugEnvironmentToggle>()->ChangeEnvironment();
    EXPECT_FALSE(copy.Find("Dark")->ActiveSelf());
    EXPECT_TRUE(copy.Find("Light")->ActiveSelf());
    EXPECT_TRUE(original.Find("Dark")->ActiveSelf());
    EXPECT_FALSE(original.Find("Light")->ActiveSelf());
}

}  // namespace
