/*
 * Plays small JSON state machines through world.Step and compares states, times, events, tracks,
 * hooks and log lines with worked values. Within a step, time advances and events fire before
 * transitions are tried; entering a state applies its tracks at time zero and then runs its hooks.
 * Hooks and operations write to one global journal, which gives the order of calls across
 * animators. The fixture empties it and registers the hooks before each test, since animators look
 * hooks up when they receive a controller. Steps such as 0.25 are exact in binary, so many checks
 * compare floats with ==.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineHooks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

// What hooks and operations saw, in order, across every animator of a test.
std::vector<std::string> journal;
// Run by the "Act" hook, for tests where entering a state does something drastic.
std::function<void(Animator&)> hookAction;

// Numbers its own entries, so the "#" in the journal tells instances apart: a state entered twice
// through one instance gives #1 and #2, while a new instance starts at #1 again.
class JournalHook : public StateMachineHook {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int layerIndex) override {
        ++_entries;
        journal.push_back("enter " + std::string(state.name) + " layer " +
                          std::to_string(layerIndex) + " #" + std::to_string(_entries));
    }

private:
    int _entries = 0;  // per instance: shows whether instances are shared
};

// Reads hookAction at the moment of entry, so a test may set it after making its animators but
// must do so before the step that enters the state. With no action set, the hook does nothing.
class ActHook : public StateMachineHook {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) override {
        if (hookAction) {
            hookAction(animator);
        }
    }
};

// Registers its operations in Awake, as the game's components do.
class EventReceiver : public ComponentOf<EventReceiver> {
public:
    std::vector<int> received;

protected:
    void Awake() override {
        // Needs the animator to be on the object already, since the result of GetComponent is used
        // unchecked. The handle to this component lets the animator notice that the receiver has
        // gone, which matters because the lambda holds a bare this.
        GetComponent<Animator>()->RegisterOperation(
            "Hit", Handle<Component>(this), [this](int value) { received.push_back(value); });
    }
};

// Serves only as the owner of an operation, to be destroyed while the animator lives on.
class Plain : public ComponentOf<Plain> {};

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal and the action are globals and would otherwise carry over from the test
        // before.
        journal.clear();
        hookAction = nullptr;
        // The factory builds a new hook at each call, which is how animators and states come to
        // have counters of their own.
        StateMachineHooks::Register("Journal", [] { return std::make_unique<JournalHook>(); });
        StateMachineHooks::Register("Act", [] { return std::make_unique<ActHook>(); });
    }

    void TearDown() override {
        StateMachineHooks::Unregister("Journal");
        StateMachineHooks::Unregister("Act");
        // The action may hold references to locals of a test body that has already returned, while
        // the world is destroyed only after TearDown; clearing it keeps a late call from reaching
        // them.
        hookAction = nullptr;
        // An error in the log fails the test unless the test called ExpectErrors. Warnings are let
        // through, so tests that expect those compare the text themselves.
        if (!_errorsExpected) {
            for (const LogLine& line : log.Lines()) {
                EXPECT_NE(line.level, LogLevel::Error) << line.text;
            }
        }
    }

    std::shared_ptr<const AnimatorController> Controller(std::string_view json) {
        auto controller = AnimatorController::Parse(json, "animators/test.json");
        // Adds the parser's last message to the failure. The check for an empty log is needed
        // because back() on an empty vector is undefined.
        EXPECT_NE(controller, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().text);
        return controller;
    }

    // The animator has its controller on return but has not entered its default state; that waits
    // for the first step. The name matters where errors or the order of animators are compared.
    Animator& Make(std::string_view json, std::string name = "object") {
        return world.CreateObject(std::move(name)).AddComponent<Animator>(Controller(json));
    }

    // An operation that writes "<name> <argument>" into the journal.
    static void Journaled(Animator& animator, const std::string& name) {
        // The empty handle means the operation has no owner and stays callable, unlike one whose
        // owner has been destroyed. The name is captured by value because the parameter is a
        // reference that may not outlive this call.
        animator.RegisterOperation(
            name, {}, [name](int value) { journal.push_back(name + " " + std::to_string(value)); });
    }

    void Step(float seconds, int times = 1) {
        for (int i = 0; i < times; ++i) {
            world.Step(seconds);
        }
    }

    // Must be called by a test that causes error lines on purpose, or TearDown reports each of
    // them as a failure.
    void ExpectErrors() { _errorsExpected = true; }

    // Declared before the world, so it is destroyed after it and still captures what objects log
    // as they go.
    LogCapture log;
    World world;

private:
    bool _errorsExpected = false;
};

// Idle loops; "Attack" leads to a one-shot punch that goes back to Idle at its end.
constexpr std::string_view Boxer = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Zone", "type": "int", "default": 2},
                 {"name": "PlaySpeed", "type": "float", "default": 1}],
  "layers": [{
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1, "loop": true, "enter": ["Journal"]},
      {"name": "Punch", "length": 1, "loop": false, "enter": ["Journal"], "speedParameter": "PlaySpeed",
       "events": [{"time": 0, "function": "Hit", "int": 7}, {"time": 0.5, "function": "Hit", "int": 8},
                  {"time": 1, "function": "Hit", "int": 9}]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Punch", "conditions": [{"parameter": "Attack", "mode": "trigger"}]},
      {"from": "Punch", "to": "Idle", "exitTime": 1}
    ]
  }]
})";

TEST_F(AnimatorTest, TriggerTakesTransitionAndRunsEnterHookOnce) {
    Animator& animator = Make(Boxer);
    Journaled(animator, "Hit");
    Step(0.25f);
    EXPECT_EQ(journal, std::vector<std::string>{"enter Idle layer 0 #1"})
        << "the default state is entered on the first step";

    animator.SetTrigger("Attack");
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Punch");
    EXPECT_EQ(animator.NormalizedTime(), 0.0f) << "transitions are instant";
    EXPECT_EQ(journal.back(), "enter Punch layer 0 #1");

    // Through the punch and back: the trigger was used up, so Idle stays.
    Step(0.25f, 5);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    Step(0.25f, 4);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // The fourth of the five quarter steps brings the punch to 1, where Hit 9 fires and the exit
    // time then leads back to Idle in that same step. Idle reaches #2 while Punch stands at #1, so
    // each state has a hook instance of its own.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter Idle layer 0 #1", "enter Punch layer 0 #1", "Hit 7",
                                        "Hit 8", "Hit 9", "enter Idle layer 0 #2"}));
}

TEST_F(AnimatorTest, EventCallbackSeenBySameStepTransitions) {
    Animator& animator = Make(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"defaultState": "A", "states": [
          {"name": "A", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Fire"}]},
          {"name": "B", "length": 1, "loop": true, "enter": ["Journal"]}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "trigger"}]}]}]
    })");
    // Sets a trigger from inside the animator's own step. At 0.25 the event is still ahead; at 0.5
    // it fires, and because transitions are tried after events, A is left in that step and not one
    // later.
    animator.RegisterOperation("Fire", {}, [&](int) {
        journal.push_back("fire");
        animator.SetTrigger("Go");
    });
    Step(0.25f);
    EXPECT_TRUE(journal.empty());
    Step(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"fire", "enter B layer 0 #1"}));
    EXPECT_EQ(animator.CurrentStateName(), "B");
}

struct EventTiming {
    const char* what;
    bool loop;
    // Seconds, and also the share of the state that a step covers, since its length is 1.
    float step;
    int steps;
    // The arguments of the events in the order they fired, with "|" at the end of each step.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes when a test fails.
void PrintTo(const EventTiming& row, std::ostream* out) {
    *out << row.what;
}

class EventTimingTest : public AnimatorTest, public ::testing::WithParamInterface<EventTiming> {};

TEST_P(EventTimingTest, EventsFireOnceEachTimeTheirMomentIsCrossed) {
    const EventTiming& row = GetParam();
    Animator& animator = Make(std::string(R"({"layers": [{"defaultState": "S", "states": [
        {"name": "S", "length": 1, "loop": )") +
                              (row.loop ? "true" : "false") + R"(, "events": [
            {"time": 0, "function": "E", "int": 0}, {"time": 0.5, "function": "E", "int": 5},
            {"time": 1, "function": "E", "int": 10}]}]}]})");
    animator.RegisterOperation("E", {},
                               [](int value) { journal.push_back(std::to_string(value)); });
    for (int i = 0; i < row.steps; ++i) {
        world.Step(row.step);
        // Written after the step, so the entries before a bar belong to the step it closes, and an
        // empty step shows as two bars in a row.
        journal.push_back("|");
    }
    EXPECT_EQ(journal, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EventTimingTest,
    ::testing::Values(
        EventTiming{"one_shot_in_quarters",
                    false,
                    0.25f,
                    6,
                    {"0", "|", "5", "|", "|", "10", "|", "|", "|"}},
        EventTiming{"one_shot_in_one_long_step", false, 3.0f, 2, {"0", "5", "10", "|", "|"}},
        // At the wrap the end of one loop and the start of the next are the same moment.
        EventTiming{"loop_in_quarters",
                    true,
                    0.25f,
                    6,
                    {"0", "|", "5", "|", "|", "10", "0", "|", "|", "5", "|"}},
        EventTiming{"loop_crossing_two_loops_in_one_step",
                    true,
                    2.25f,
                    1,
                    {"0", "5", "10", "0", "5", "10", "0", "|"}}),
    [](const ::testing::TestParamInfo<EventTiming>& row) { return std::string(row.param.what); });

// The exit time counts in lengths of the state, so 1.5 is half way through the second loop. It is
// a moment to have passed, not one to hit: the last step goes from 2.0 to 2.25, well beyond it,
// and still leaves once Ready is true.
TEST_F(AnimatorTest, ExitTimeWaitsForItsMomentAndItsConditions) {
    Animator& animator = Make(R"({
      "parameters": [{"name": "Ready", "type": "bool"}],
      "layers": [{"defaultState": "Loop", "states": [
          {"name": "Loop", "length": 1, "loop": true}, {"name": "Next", "length": 1, "loop": false}],
        "transitions": [{"from": "Loop", "to": "Next", "exitTime": 1.5,
                         "conditions": [{"parameter": "Ready", "mode": "true"}]}]}]
    })");
    animator.SetBool("Ready", true);
    Step(0.5f, 2);
    EXPECT_EQ(animator.CurrentStateName(), "Loop") << "exit time 1.5 is in the second loop";
    EXPECT_EQ(animator.NormalizedTime(), 1.0f);
    animator.SetBool("Ready", false);
    Step(0.5f, 2);
    EXPECT_EQ(animator.CurrentStateName(), "Loop") << "past the exit time, but not ready";
    animator.SetBool("Ready", true);
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Next");
}

// Both speeds multiply, and the length divides: 0.25 s x 2 x 1 / 2 gives 0.25. With the parameter
// at 0.5, another 0.5 s adds 0.25 and makes 0.5. At 0 the state stands still.
TEST_F(AnimatorTest, SpeedParameterScalesTheStateSpeed) {
    Animator& animator = Make(R"({
      "parameters": [{"name": "PlaySpeed", "type": "float", "default": 1}],
      "layers": [{"defaultState": "S", "states": [
          {"name": "S", "length": 2, "loop": false, "speed": 2, "speedParameter": "PlaySpeed"}]}]
    })");
    Step(0.25f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    animator.SetFloat("PlaySpeed", 0.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
    animator.SetFloat("PlaySpeed", 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, RunawayStepsInALoopingStateEnd) {
    Animator& animator = Make(R"({
      "parameters": [{"name": "PlaySpeed", "type": "float", "default": 1}],
      "layers": [{"defaultState": "S", "states": [{"name": "S", "length": 0.001, "loop": true,
          "speedParameter": "PlaySpeed", "events": [{"time": 0, "function": "E"}]}]}]
    })");
    int fired = 0;
    animator.RegisterOperation("E", {}, [&](int) { ++fired; });
    // 100000 s in a state of 0.001 s is about a hundred million loops. Firing the event for each
    // would stall the step, so only a bounded number of calls is allowed, while the time still has
    // to move on past the skipped loops.
    Step(100000.0f);
    EXPECT_GT(fired, 1);
    EXPECT_LT(fired, 1000) << "the loops in between are skipped, not fired one by one";
    EXPECT_GT(animator.NormalizedTime(), 1e6f);

    // An infinite speed gives an advance that is not finite; the time must stay as it was, since
    // an infinite time could not be wrapped into a loop again.
    animator.SetFloat("PlaySpeed", std::numeric_limits<float>::infinity());
    const float before = animator.NormalizedTime();
    Step(0.25f);
    EXPECT_EQ(animator.NormalizedTime(), before);
}

TEST_F(AnimatorTest, DisabledAnimatorAdvancesNothingButKeepsItsTrigger) {
    Animator& animator = Make(Boxer);
    Journaled(animator, "Hit");
    Step(0.25f);
    animator.SetEnabled(false);
    // Set while disabled, and kept through four steps that do nothing. The first step after
    // enabling uses it.
    animator.SetTrigger("Attack");
    Step(0.25f, 4);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // Still the 0.25 of the first step, and the journal holds only the entry into Idle.
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.25f);
    EXPECT_EQ(journal.size(), 1u);

    animator.SetEnabled(true);
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Punch");
}

// The transition from Any to C stands first in the file and would also accept "Go", yet from A the
// one that names A wins. Among those from Any, the order in the file decides, and one leading to
// the current state is skipped unless it has canTransitionToSelf.
TEST_F(AnimatorTest, CurrentStateTransitionsComeBeforeAnyStateAndSelfNeedsConsent) {
    Animator& animator = Make(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Again", "type": "trigger"}],
      "layers": [{"defaultState": "A", "states": [
          {"name": "A", "length": 1, "loop": true, "enter": ["Journal"]},
          {"name": "B", "length": 1, "loop": true, "enter": ["Journal"]},
          {"name": "C", "length": 1, "loop": true, "enter": ["Journal"]}],
        "transitions": [
          {"from": "Any", "to": "C", "conditions": [{"parameter": "Go", "mode": "trigger"}]},
          {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "trigger"}]},
          {"from": "Any", "to": "A", "conditions": [{"parameter": "Again", "mode": "trigger"}]},
          {"from": "Any", "to": "B", "canTransitionToSelf": true,
           "conditions": [{"parameter": "Again", "mode": "trigger"}]}]}]
    })");
    Step(0.25f);
    animator.SetTrigger("Go");
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "B");
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "B") << "one transition per step, and Go was used up";

    // From B, "Again" may lead to A; the self transition is tried only after it.
    animator.SetTrigger("Again");
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "A");
    // In A the move to A itself is not allowed, so the one to B (which may re-enter) is taken.
    animator.SetTrigger("Again");
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "B");
    // Back in B, where the move to B itself is allowed, but the one to A stands earlier in the
    // list and is taken. C never appears in the journal.
    animator.SetTrigger("Again");
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "A");
    EXPECT_EQ(journal, (std::vector<std::string>{"enter A layer 0 #1", "enter B layer 0 #1",
                                                 "enter A layer 0 #2", "enter B layer 0 #2",
                                                 "enter A layer 0 #3"}));
}

TEST_F(AnimatorTest, SelfTransitionReentersTheState) {
    Animator& animator = Make(R"({
      "parameters": [{"name": "Again", "type": "trigger"}],
      "layers": [{"defaultState": "A", "states": [{"name": "A", "length": 1, "loop": false, "enter": ["Journal"]}],
        "transitions": [{"from": "Any", "to": "A", "canTransitionToSelf": true,
                         "conditions": [{"parameter": "Again", "mode": "trigger"}]}]}]
    })");
    Step(0.5f);
    animator.SetTrigger("Again");
    Step(0.25f);
    // Entering the same state again restarts its time, from 0.5 to 0, and runs its hook a second
    // time on the same instance.
    EXPECT_EQ(animator.NormalizedTime(), 0.0f);
    EXPECT_EQ(journal.back(), "enter A layer 0 #2");
}

struct ConditionCase {
    const char* what;
    // JSON placed between the brackets of the conditions list, so a row can give several objects
    // separated by commas.
    const char* condition;
    std::function<void(Animator&)> set;
    bool moves;
};

void PrintTo(const ConditionCase& row, std::ostream* out) {
    *out << row.what;
}

class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, ComparesTheParameter) {
    Animator& animator = Make(std::string(R"({
      "parameters": [{"name": "I", "type": "int", "default": 1}, {"name": "F", "type": "float", "default": 1},
                     {"name": "B", "type": "bool"}],
      "layers": [{"defaultState": "A", "states": [{"name": "A", "length": 1, "loop": true},
                                                  {"name": "B", "length": 1, "loop": true}],
        "transitions": [{"from": "A", "to": "B", "conditions": [)") +
                              GetParam().condition + "]}]}]}");
    GetParam().set(animator);
    // One step is enough: it enters A and already tries A's transitions, so a condition that holds
    // from the start ends in B.
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), GetParam().moves ? "B" : "A");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConditionTest,
    ::testing::Values(
        ConditionCase{"equals_holds", R"({"parameter": "I", "mode": "equals", "value": 3})",
                      [](Animator& a) { a.SetInteger("I", 3); }, true},
        ConditionCase{"equals_fails", R"({"parameter": "I", "mode": "equals", "value": 3})",
                      [](Animator&) {}, false},
        ConditionCase{"not_equal", R"({"parameter": "I", "mode": "notEqual", "value": 1})",
                      [](Animator& a) { a.SetInteger("I", 2); }, true},
        ConditionCase{"not_equal_fails", R"({"parameter": "I", "mode": "notEqual", "value": 1})",
                      [](Animator&) {}, false},
        ConditionCase{"int_greater_is_strict",
                      R"({"parameter": "I", "mode": "greater", "value": 1})", [](Animator&) {},
                      false},
        ConditionCase{"int_less", R"({"parameter": "I", "mode": "less", "value": 1})",
                      [](Animator& a) { a.SetInteger("I", 0); }, true},
        ConditionCase{"float_greater", R"({"parameter": "F", "mode": "greater", "value": 1.5})",
                      [](Animator& a) { a.SetFloat("F", 1.75f); }, true},
        ConditionCase{"float_less_is_strict", R"({"parameter": "F", "mode": "less", "value": 1})",
                      [](Animator&) {}, false},
        ConditionCase{"bool_true", R"({"parameter": "B", "mode": "true"})",
                      [](Animator& a) { a.SetBool("B", true); }, true},
        ConditionCase{"bool_false", R"({"parameter": "B", "mode": "false"})", [](Animator&) {},
                      true},
        ConditionCase{
            "all_must_hold",
            R"({"parameter": "B", "mode": "false"}, {"parameter": "I", "mode": "equals", "value": 5})",
            [](Animator&) {}, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& row) { return std::string(row.param.what); });

TEST_F(AnimatorTest, TracksDriveChildTransformsAndChannels) {
    SceneObject& root = world.CreateObject("Fighter");
    // The inner call makes Body under the root first, so that the path "Body/Arm" can be found
    // from the animator's object.
    SceneObject& arm = world.CreateObject("Arm", &world.CreateObject("Body", &root));
    arm.GetTransform().SetLocalPosition({0.0f, 2.0f, 3.0f});
    // An empty or absent path means the animator's own object. A property that is no part of a
    // transform, such as "alpha", becomes a channel, named with its path in front if it has one,
    // which keeps "alpha" and "Body/alpha" apart.
    Animator& animator = root.AddComponent<Animator>(Controller(R"({
      "layers": [{"defaultState": "Swing", "states": [{"name": "Swing", "length": 1, "loop": false, "tracks": [
          {"path": "Body/Arm", "property": "localPosition.x", "keys": [[0, 0], [1, 10]]},
          {"path": "Body/Arm", "property": "localRotation.z", "keys": [[0, 0], [1, 90]]},
          {"path": "Body/Arm", "property": "localRotation.x", "keys": [[0, 30]]},
          {"path": "", "property": "localScale.y", "keys": [[0.75, 2], [1, 4]]},
          {"property": "alpha", "keys": [[0, 1], [1, 0]]},
          {"path": "Body", "property": "alpha", "keys": [[0, 0.5]]}]}]}]
    })"));
    // Half way through, x is 5 of 10, the z angle 45 of 90 and alpha 0.5. The scale's first key is
    // at 0.75, so its value 2 already applies.
    Step(0.5f);
    const Transform& transform = arm.GetTransform();
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 5.0f);
    EXPECT_EQ(transform.LocalPosition().y, 2.0f) << "a track writes only its own component";
    const Vector3 euler = transform.LocalRotation().EulerAngles();
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(root.GetTransform().LocalScale().y, 2.0f) << "held before the first key";
    EXPECT_FLOAT_EQ(animator.Channel("alpha"), 0.5f);
    EXPECT_FLOAT_EQ(animator.Channel("Body/alpha"), 0.5f);
    // A channel that no track writes reads as 0 and logs no error, or TearDown would fail the
    // test.
    EXPECT_EQ(animator.Channel("missing"), 0.0f);

    // Goes to 1.25, past the end of a one-shot of length 1; the step after it shows that the end
    // values stay.
    Step(0.75f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 10.0f) << "held past the last key";
    EXPECT_FLOAT_EQ(root.GetTransform().LocalScale().y, 4.0f);
    EXPECT_FLOAT_EQ(animator.Channel("alpha"), 0.0f);
}

// The angles move one axis at a time, as the game's tracks mostly do; whatever was reused from the
// step before, the rotation is Quaternion::Euler's to the bit.
TEST_F(AnimatorTest, RotationTracksGiveEulersRotationBitForBit) {
    SceneObject& root = world.CreateObject("Fighter");
    SceneObject& arm = world.CreateObject("Arm", &root);
    root.AddComponent<Animator>(Controller(R"({
      "layers": [{"defaultState": "Swing", "states": [{"name": "Swing", "length": 2, "loop": false, "tracks": [
          {"path": "Arm", "property": "localRotation.x", "keys": [[0, 30]]},
          {"path": "Arm", "property": "localRotation.y", "keys": [[0, 0], [1, 40], [2, 40]]},
          {"path": "Arm", "property": "localRotation.z", "keys": [[0, -0.0], [1, 0], [2, -80]]}]}]}]
    })"));
    struct Expected {
        float y;
        float z;
    };
    // Step by step: y turns while z stands, then z turns while y stands.
    const Expected steps[] = {{10.0f, 0.0f},   {20.0f, 0.0f},   {30.0f, 0.0f},   {40.0f, 0.0f},
                              {40.0f, -20.0f}, {40.0f, -40.0f}, {40.0f, -60.0f}, {40.0f, -80.0f}};
    for (const Expected& expected : steps) {
        Step(0.25f);
        const Quaternion want = Quaternion::Euler(30.0f, expected.y, expected.z);
        const Quaternion got = arm.GetTransform().LocalRotation();
        using Bits = std::array<std::uint32_t, 4>;
        // Compares the bits because == takes -0.0 and 0.0 for the same number and would hide such
        // a difference. The cast compiles only if a Quaternion has the size of four 32-bit words.
        EXPECT_EQ(std::bit_cast<Bits>(got), std::bit_cast<Bits>(want))
            << "at y " << expected.y << ", z " << expected.z;
    }
}

TEST_F(AnimatorTest, EnteringAStateAppliesItsTracksAtTimeZero) {
    SceneObject& root = world.CreateObject("Hud");
    Animator& animator = root.AddComponent<Animator>(Controller(R"({
      "parameters": [{"name": "Show", "type": "trigger"}],
      "layers": [{"defaultState": "Hidden", "states": [
          {"name": "Hidden", "length": 1, "loop": true, "tracks": [{"property": "alpha", "keys": [[0, 0]]}]},
          {"name": "Shown", "length": 1, "loop": false, "enter": ["Act"],
           "tracks": [{"property": "alpha", "keys": [[0, 0.25], [1, 1]]}]}],
        "transitions": [{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "Show", "mode": "trigger"}]}]}]
    })"));
    // A value alpha cannot take here, so a hook that never ran would show up in the check.
    float seenByHook = -1.0f;
    hookAction = [&](Animator& entered) { seenByHook = entered.Channel("alpha"); };
    Step(0.5f);
    animator.SetTrigger("Show");
    Step(0.5f);
    // The tracks are applied before the hook runs, so it already reads the first key and not
    // Hidden's 0. The 0.5 s of this step do not carry over into Shown, which would give 0.625.
    EXPECT_FLOAT_EQ(seenByHook, 0.25f);
    EXPECT_FLOAT_EQ(animator.Channel("alpha"), 0.25f);
}

// Layer 0 finishes its step before layer 1 begins, as the journal shows. Both compare the same
// Zone, and since taking a transition does not use up an int as it would a trigger, one SetInteger
// moves both layers.
TEST_F(AnimatorTest, LayersShareParametersAndStepInOrder) {
    Animator& animator = Make(R"({
      "parameters": [{"name": "Zone", "type": "int"}],
      "layers": [
        {"defaultState": "Body", "states": [{"name": "Body", "length": 1, "loop": true, "enter": ["Journal"]},
                                            {"name": "Hit", "length": 1, "loop": true, "enter": ["Journal"]}],
         "transitions": [{"from": "Body", "to": "Hit", "conditions": [{"parameter": "Zone", "mode": "equals", "value": 1}]}]},
        {"defaultState": "Face", "states": [{"name": "Face", "length": 1, "loop": true, "enter": ["Journal"]},
                                            {"name": "Wince", "length": 1, "loop": true, "enter": ["Journal"]}],
         "transitions": [{"from": "Face", "to": "Wince", "conditions": [{"parameter": "Zone", "mode": "equals", "value": 1}]}]}]
    })");
    Step(0.25f);
    animator.SetInteger("Zone", 1);
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(0), "Hit");
    EXPECT_EQ(animator.CurrentStateName(1), "Wince");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"enter Body layer 0 #1", "enter Face layer 1 #1",
                                        "enter Hit layer 0 #1", "enter Wince layer 1 #1"}));
    // A layer index beyond the last gives an empty name instead of failing.
    EXPECT_EQ(animator.CurrentStateName(2), "");
}

// The ways a callback can pull the animator out from under its own step.
struct Interruption {
    const char* what;
    bool fromHook;  // else from the first of two events at the same moment
    std::function<void(World&, Animator&)> act;
};

void PrintTo(const Interruption& row, std::ostream* out) {
    *out << row.what;
}

class InterruptionTest : public AnimatorTest, public ::testing::WithParamInterface<Interruption> {};

// A callback may destroy, disable or restart the animator that is calling it. The rest of that
// animator's step must then be dropped, while the bystander, made later and so stepped later,
// still gets its turn.
TEST_P(InterruptionTest, StepEndsSafelyAndOtherAnimatorsGoOn) {
    const Interruption& row = GetParam();
    Animator& animator = Make(R"({
      "layers": [{"defaultState": "S", "states": [{"name": "S", "length": 1, "loop": true,
          "enter": ["Act", "Journal"],
          "events": [{"time": 0, "function": "First"}, {"time": 0, "function": "Second"}]}]}]
    })",
                              "victim");
    Animator& bystander = Make(R"({
      "layers": [{"defaultState": "S", "states": [{"name": "S", "length": 1, "loop": true,
          "events": [{"time": 0, "function": "Bystander"}]}]}]
    })",
                               "bystander");
    // Copied into the operation below, which reaches the animator through it rather than through a
    // captured reference.
    const Handle<Animator> victim(animator);
    if (row.fromHook) {
        hookAction = [&](Animator& entered) { row.act(world, entered); };
    } else {
        animator.RegisterOperation("First", {}, [&, victim](int) {
            journal.push_back("First");
            row.act(world, *victim);
        });
    }
    Journaled(animator, "Second");
    Journaled(bystander, "Bystander");
    Step(0.25f);
    if (row.fromHook) {
        // "Act" stands before "Journal" in the list, so even the state's second hook must not run,
        // nor its events.
        EXPECT_EQ(journal, std::vector<std::string>{"Bystander 0"}) << "nothing after the hook ran";
    } else {
        // Here the entry went through undisturbed, because no action was set for the hook. "First"
        // interrupts, and "Second", due at the same moment, is dropped.
        EXPECT_EQ(journal,
                  (std::vector<std::string>{"enter S layer 0 #1", "First", "Bystander 0"}));
    }
    // Nothing is compared afterwards: the world only has to get through another step with the
    // animator gone, idle or started anew.
    Step(0.25f);
}

// The last row gives the animator the controller it already has; that still counts as a change and
// ends the step.
INSTANTIATE_TEST_SUITE_P(
    Table, InterruptionTest,
    ::testing::Values(Interruption{"event_destroys_own_object", false,
                                   [](World& w, Animator& a) { w.DestroyImmediate(a.Owner()); }},
                      Interruption{"hook_destroys_own_object", true,
                                   [](World& w, Animator& a) { w.DestroyImmediate(a.Owner()); }},
                      Interruption{"event_destroys_the_animator", false,
                                   [](World& w, Animator& a) { w.DestroyImmediate(a); }},
                      Interruption{"event_disables_the_animator", false,
                                   [](World&, Animator& a) { a.SetEnabled(false); }},
                      Interruption{"hook_deactivates_the_object", true,
                                   [](World&, Animator& a) { a.Owner().SetActive(false); }},
                      Interruption{"event_swaps_the_controller", false,
                                   [](World&, Animator& a) { a.SetController(a.Controller()); }}),
    [](const ::testing::TestParamInfo<Interruption>& row) { return std::string(row.param.what); });

TEST_F(AnimatorTest, MissingOperationIsReportedOncePerAnimatorAndFunction) {
    ExpectErrors();
    const std::string json = R"({
      "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "length": 0.5, "loop": true,
          "events": [{"time": 0.25, "function": "Punch"}, {"time": 0.25, "function": "Gone"}]}]}]
    })";
    Animator& first = Make(json, "first");
    Make(json, "second");
    // An operation whose owner has gone counts as missing.
    SceneObject& owner = world.CreateObject("owner");
    // The operation is registered under the right name, but its owner is destroyed before the
    // first step, so calling it would run a lambda that belongs to nothing.
    first.RegisterOperation("Gone", Handle<Component>(owner.AddComponent<Plain>()), [](int) {});
    world.DestroyImmediate(owner);
    // Eight steps make 2 s, four loops of 0.5 s, so each missing operation is due four times per
    // animator and still gives one line.
    Step(0.25f, 8);
    std::vector<std::string> errors;
    for (const LogLine& line : log.Lines()) {
        if (line.level == LogLevel::Error) {
            errors.push_back(line.text);
        }
    }
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "animators/test.json: state 'Idle': no operation 'Punch' is registered on the "
                  "animator of 'first'",
                  "animators/test.json: state 'Idle': no operation 'Gone' is registered on the "
                  "animator of 'first'",
                  "animators/test.json: state 'Idle': no operation 'Punch' is registered on the "
                  "animator of 'second'",
                  "animators/test.json: state 'Idle': no operation 'Gone' is registered on the "
                  "animator of 'second'"}));
}

TEST_F(AnimatorTest, UnknownEnterHookIsReportedWhenTheControllerIsGiven) {
    ExpectErrors();
    const auto controller = Controller(R"({
      "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true,
                                                     "enter": ["Journal", "FighterIdle"]}]}]
    })");
    // Parsing accepts hook names it does not know. They are looked up when an animator receives
    // the controller, so hooks have to be registered before that and not before the file is
    // loaded.
    EXPECT_TRUE(log.Lines().empty()) << "loading does not depend on what is registered";
    Animator& animator = world.CreateObject("o").AddComponent<Animator>(controller);
    // ASSERT, because the next check reads the first line and would go out of bounds on an empty
    // log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "animators/test.json: layers[0].states[0].enter[1]: unknown state-enter hook "
              "'FighterIdle'");
    Step(0.25f);
    EXPECT_EQ(journal, std::vector<std::string>{"enter Idle layer 0 #1"})
        << "the known hook still runs";
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, WrongParameterNamesAndTypesWarnAndChangeNothing) {
    Animator& animator = Make(Boxer);
    struct Misuse {
        // The getter calls also check what comes back from a misuse: 0 or false, not the
        // parameter's value converted.
        std::function<void()> call;
        std::string warning;
    };
    const Misuse misuses[] = {
        {[&] { animator.SetTrigger("Atack"); }, "animators/test.json: no parameter 'Atack'"},
        {[&] { animator.SetInteger("Attack", 1); },
         "animators/test.json: parameter 'Attack' is a trigger, not an int"},
        {[&] { animator.SetFloat("Zone", 1.0f); },
         "animators/test.json: parameter 'Zone' is an int, not a float"},
        {[&] { animator.SetTrigger("Zone"); },
         "animators/test.json: parameter 'Zone' is an int, not a trigger"},
        {[&] { EXPECT_EQ(animator.GetFloat("Zone"), 0.0f); },
         "animators/test.json: parameter 'Zone' is an int, not a float"},
        {[&] { EXPECT_FALSE(animator.GetBool("PlaySpeed")); },
         "animators/test.json: parameter 'PlaySpeed' is a float, not a bool"},
    };
    for (const Misuse& misuse : misuses) {
        // A capture for this one call, so that lines from earlier rows are not counted. Misuse by
        // name is a warning, unlike the wrong ids that are logged as errors, so this test need not
        // call ExpectErrors.
        LogCapture capture;
        misuse.call();
        ASSERT_EQ(capture.Lines().size(), 1u) << misuse.warning;
        EXPECT_EQ(capture.Lines()[0], (LogLine{LogLevel::Warning, misuse.warning}));
    }
    // The file's defaults are still in place, and the Idle check below shows that SetInteger on
    // "Attack" did not raise the trigger.
    EXPECT_EQ(animator.GetInteger("Zone"), 2);
    EXPECT_FLOAT_EQ(animator.GetFloat("PlaySpeed"), 1.0f);
    Step(0.25f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, InstantiatedCopyStartsFreshAndCallsOnlyItsOwnOperations) {
    SceneObject& original = world.CreateObject("fighter");
    Animator& animator = original.AddComponent<Animator>(Controller(Boxer));
    EventReceiver& receiver = original.AddComponent<EventReceiver>();
    Step(0.25f);
    animator.SetTrigger("Attack");
    animator.SetInteger("Zone", 0);
    // The first step enters the punch and the next two bring it to 0.5, which accounts for the
    // events 7 and 8.
    Step(0.25f, 3);
    ASSERT_EQ(animator.CurrentStateName(), "Punch");
    ASSERT_EQ(receiver.received, (std::vector<int>{7, 8}));

    SceneObject& copy = world.Instantiate(original, nullptr);
    Animator& copied = *copy.GetComponent<Animator>();
    EventReceiver& copiedReceiver = *copy.GetComponent<EventReceiver>();
    // Whatever the copy brought along is dropped, so the list will hold only what its own animator
    // sends.
    copiedReceiver.received.clear();
    EXPECT_EQ(copied.Controller(), animator.Controller());
    // The controller is shared but nothing of the play is: the copy is in the default state at
    // time 0, and Zone is the file's 2 although the original was set to 0.
    EXPECT_EQ(copied.CurrentStateName(), "Idle");
    EXPECT_EQ(copied.NormalizedTime(), 0.0f);
    EXPECT_EQ(copied.GetInteger("Zone"), 2);

    copied.SetTrigger("Attack");
    // The copy enters Idle and uses its trigger within this one step. The original goes from 0.5
    // to 0.75, and on the next step reaches 1, fires 9 and returns to Idle, which is the last
    // journal entry.
    Step(0.25f);
    EXPECT_EQ(copied.CurrentStateName(), "Punch");
    Step(0.25f);
    EXPECT_EQ(copiedReceiver.received, std::vector<int>{7});
    EXPECT_EQ(receiver.received, (std::vector<int>{7, 8, 9}))
        << "the original's events stay its own";
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Idle layer 0 #1", "enter Punch layer 0 #1",
                                                 "enter Idle layer 0 #1", "enter Punch layer 0 #1",
                                                 "enter Idle layer 0 #2"}))
        << "the copy has hook instances of its own";
}

TEST_F(AnimatorTest, InstantiatedCopyDrivesItsOwnChildren) {
    SceneObject& original = world.CreateObject("hud");
    SceneObject& arm = world.CreateObject("Arm", &original);
    original.AddComponent<Animator>(Controller(R"({
      "layers": [{"defaultState": "S", "states": [{"name": "S", "length": 1, "loop": false,
          "tracks": [{"path": "Arm", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]}]}]
    })"));
    Step(0.5f);
    SceneObject& copy = world.Instantiate(original, nullptr);
    Step(0.25f);
    // The original goes on from 0.5 to 0.75 while the copy starts at 0 and reaches 0.25. Had the
    // copy kept the original's bound child, both would write to the same arm.
    EXPECT_FLOAT_EQ(arm.GetTransform().LocalPosition().x, 0.75f);
    EXPECT_FLOAT_EQ(copy.Find("Arm")->GetTransform().LocalPosition().x, 0.25f);
}

TEST_F(AnimatorTest, AnimatorsStepInCreationOrder) {
    const std::string json = R"({"layers": [{"defaultState": "S", "states": [
        {"name": "S", "length": 1, "loop": true, "enter": ["Act"]}]}]})";
    std::vector<std::string> order;
    hookAction = [&](Animator& entered) { order.push_back(entered.Owner().Name()); };
    Make(json, "a");
    Make(json, "b");
    Animator& c = Make(json, "c");
    // Disabled through the first step, so only a and b enter their states then. In the second step
    // c enters its own, while a and b stay where they are and do not run the hook again.
    c.SetEnabled(false);
    Step(0.25f);
    c.SetEnabled(true);
    Step(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(world.Service<AnimationSystem>().AnimatorCount(), 3u);
}

}  // namespace
}  // namespace Engine
