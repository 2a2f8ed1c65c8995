/*
 * Binds parameter, channel and operation names to typed ids through an AnimatorBinder, then drives
 * an animator with those ids and compares its state and log. The fixture puts an animator playing
 * Machine and a BinderProbe on one object. A test stores a lambda in the probe, BindAnimator runs
 * it against a new binder, and the errors come back as a list of texts. Ids have to be bound
 * before they are used, and bound again after the controller is replaced. The concepts near the
 * top check at compile time that ids of different kinds do not mix.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorBinder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/CaseName.h"

// Outside any namespace, so that errors name it as a game component would be named.
class BinderProbe : public Engine::ComponentOf<BinderProbe> {
public:
    // Set by a test before it calls BindAnimator; while it is empty, BindAnimator binds nothing.
    // The tests' lambdas write ids into local variables by reference, so they may run only while
    // those variables live.
    std::function<void(Engine::AnimatorBinder&)> binding;

    std::vector<std::string> BindAnimator() {
        // A binder of its own for each call, so a second BindAnimator reports only what went wrong
        // the second time.
        Engine::AnimatorBinder bind(*this, GetComponent<Engine::Animator>());
        if (binding) {
            binding(bind);
        }
        // The binder ends with this call, so the errors are handed out by value.
        return bind.Errors();
    }
};

// Binds a name its animator lacks in its creation step, as a component of a broken scene would.
class MisspeltProbe : public Engine::ComponentOf<MisspeltProbe> {
public:
    std::vector<std::string> BindAnimator() {
        Engine::AnimatorBinder bind(*this, GetComponent<Engine::Animator>());
        bind.Trigger("Gone");
        return bind.Errors();
    }

protected:
    // Runs within AddComponent, before any step, so the animator must already be on the object.
    // BindAnimator only collects errors; passing them to LogBindingErrors is what puts them in the
    // log.
    void Awake() override { Engine::LogBindingErrors(BindAnimator()); }
};

namespace Engine {
namespace {

// Idle until "Go"; Run (at "Speed", writing the channel "glow", calling "Step" half way) until
// "Zone" is 2; then Zoned until "Armed".
constexpr std::string_view Machine = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Zone", "type": "int"},
                 {"name": "Speed", "type": "float", "default": 1}, {"name": "Armed", "type": "bool"}],
  "layers": [{
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Run", "length": 1, "loop": true, "speedParameter": "Speed",
       "events": [{"time": 0.5, "function": "Step", "int": 3}],
       "tracks": [{"property": "glow", "keys": [[0, 0], [1, 1]]}]},
      {"name": "Zoned", "length": 1, "loop": true},
      {"name": "Ready", "length": 1, "loop": true}
    ],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "trigger"}]},
      {"from": "Run", "to": "Zoned",
       "conditions": [{"parameter": "Zone", "mode": "equals", "value": 2}]},
      {"from": "Zoned", "to": "Ready", "conditions": [{"parameter": "Armed", "mode": "true"}]}
    ]
  }]
})";

// Another file whose first parameter is a bool: what an id of Machine's "Go" would hit.
constexpr std::string_view Other = R"({
  "parameters": [{"name": "Flag", "type": "bool"}, {"name": "Go", "type": "trigger"}],
  "layers": [{
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Run", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Step"}]}
    ],
    "transitions": [
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "trigger"}]}
    ]
  }]
})";

// Ids of one kind are no ids of another, nor are names ids.
template <class Id>
concept SetsATrigger = requires(Animator& a, Id id) {
    // Checked for whether it compiles, never run: the concept is false when no SetTrigger overload
    // accepts this type of id.
    a.SetTrigger(id);
};
template <class Id>
concept SetsAnInt = requires(Animator& a, Id id) {
    a.SetInteger(id, 1);
};
template <class Id>
concept SetsAFloat = requires(Animator& a, Id id) {
    a.SetFloat(id, 1.0f);
};
template <class Id>
concept ReadsAChannel = requires(Animator& a, Id id) {
    a.Channel(id);
};
// A conversion added between id types would stop the build here, before a test could run.
static_assert(SetsATrigger<TriggerId> && !SetsATrigger<FloatParameterId> &&
              !SetsATrigger<BoolParameterId>);
static_assert(SetsAnInt<IntParameterId> && !SetsAnInt<BoolParameterId> && !SetsAnInt<TriggerId>);
static_assert(SetsAFloat<FloatParameterId> && !SetsAFloat<TriggerId> &&
              !SetsAFloat<IntParameterId>);
static_assert(ReadsAChannel<ChannelId> && !ReadsAChannel<FloatParameterId>);
// Looks at explicit constructors too, so a name cannot become an id even by a cast; ids with a
// meaning come from a binder.
static_assert(!std::is_constructible_v<TriggerId, std::string_view>);

class AnimatorBinderTest : public ::testing::Test {
protected:
    std::shared_ptr<const AnimatorController> Controller(std::string_view json,
                                                         std::string_view name) {
        // The name given here is what error texts begin with. The check below is EXPECT, not
        // ASSERT, because GoogleTest's ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        auto controller = AnimatorController::Parse(json, name);
        EXPECT_NE(controller, nullptr);
        return controller;
    }

    // Members are built in this order and destroyed in reverse. The log comes first so that it
    // also hears what the world and the components say while they are made and torn down; the
    // references below need the world to exist.
    LogCapture log;
    World world;
    SceneObject& hero = world.CreateObject("Hero");
    Animator& animator = hero.AddComponent<Animator>(Controller(Machine, "animators/binder.json"));
    BinderProbe& probe = hero.AddComponent<BinderProbe>();
};

TEST_F(AnimatorBinderTest, EachKindBoundDrivesTheMachine) {
    TriggerId go;
    IntParameterId zone;
    FloatParameterId speed;
    BoolParameterId armed;
    ChannelId glow;
    std::vector<int> steps;
    // Nothing is bound yet: the lambda runs inside BindAnimator and fills the ids declared above.
    // The operation keeps its reference to steps after binding ends, so steps has to outlive the
    // calls to world.Step in this test.
    probe.binding = [&](AnimatorBinder& bind) {
        go = bind.Trigger("Go");
        zone = bind.Int("Zone");
        speed = bind.Float("Speed");
        armed = bind.Bool("Armed");
        glow = bind.Channel("glow");
        bind.Operation("Step", [&](int value) { steps.push_back(value); });
    };
    // ASSERT, because what follows would use unbound ids.
    ASSERT_EQ(probe.BindAnimator(), std::vector<std::string>{});

    // The first step enters Idle. The trigger is then used by the second step, which moves to Run
    // at time 0.
    world.Step(0.1f);
    animator.SetTrigger(go);
    world.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Run");

    animator.SetFloat(speed, 0.5f);
    EXPECT_EQ(animator.GetFloat(speed), 0.5f);
    // At speed 0.5 these 0.4 s advance Run by 0.2, so glow reads 0.2 and the event at 0.5 is still
    // ahead. The next 0.8 s add 0.4, which takes the time to 0.6, past the event, and Step
    // receives its argument 3.
    world.Step(0.4f);
    EXPECT_FLOAT_EQ(animator.Channel(glow), 0.2f) << "0.4 s at half speed";
    EXPECT_EQ(steps, std::vector<int>{});
    world.Step(0.8f);
    EXPECT_EQ(steps, std::vector<int>{3});

    // Zone and then Armed each open one transition, and a step follows each, so Run goes to Zoned
    // and Zoned to Ready in turn.
    animator.SetInteger(zone, 2);
    EXPECT_EQ(animator.GetInteger(zone), 2);
    world.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Zoned");
    animator.SetBool(armed, true);
    EXPECT_TRUE(animator.GetBool(armed));
    world.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Ready");
    EXPECT_EQ(log.Lines(), std::vector<LogLine>{});
}

struct BadBinding {
    const char* name;
    // Binds one name; whether the id came back bound (false for an operation).
    std::function<bool(AnimatorBinder&)> bind;
    // Only the tail of the expected error; the test puts the file, the component and the object's
    // name in front of it.
    const char* problem;
};

class BadBindingTest : public AnimatorBinderTest,
                       public ::testing::WithParamInterface<BadBinding> {};

TEST_P(BadBindingTest, IsAnErrorNamingComponentFileAndName) {
    // Starts as true so that a binding that never ran would fail the check below rather than pass
    // it.
    bool bound = true;
    probe.binding = [&](AnimatorBinder& bind) { bound = GetParam().bind(bind); };
    EXPECT_EQ(probe.BindAnimator(),
              std::vector<std::string>{std::string("animators/binder.json: BinderProbe on "
                                                   "'Hero': ") +
                                       GetParam().problem});
    EXPECT_FALSE(bound);
    EXPECT_EQ(log.Lines(), std::vector<LogLine>{}) << "binding reports, it does not log";
}

// The rows cover names Machine lacks and names it has under another kind. Letter case counts:
// "speed" does not find the parameter "Speed", nor "Glow" the channel "glow". Parameters and
// channels are looked up apart, so "Speed" is no channel although it is a parameter.
INSTANTIATE_TEST_SUITE_P(
    Names, BadBindingTest,
    ::testing::Values(
        BadBinding{"UnknownTrigger", [](AnimatorBinder& b) { return b.Trigger("Went").IsBound(); },
                   "no parameter 'Went'"},
        BadBinding{"UnknownInt", [](AnimatorBinder& b) { return b.Int("Zones").IsBound(); },
                   "no parameter 'Zones'"},
        BadBinding{"UnknownFloat", [](AnimatorBinder& b) { return b.Float("speed").IsBound(); },
                   "no parameter 'speed'"},
        BadBinding{"UnknownBool", [](AnimatorBinder& b) { return b.Bool("Arm").IsBound(); },
                   "no parameter 'Arm'"},
        BadBinding{"TriggerAsFloat", [](AnimatorBinder& b) { return b.Float("Go").IsBound(); },
                   "parameter 'Go' is a trigger, not a float"},
        BadBinding{"IntAsTrigger", [](AnimatorBinder& b) { return b.Trigger("Zone").IsBound(); },
                   "parameter 'Zone' is an int, not a trigger"},
        BadBinding{"FloatAsInt", [](AnimatorBinder& b) { return b.Int("Speed").IsBound(); },
                   "parameter 'Speed' is a float, not an int"},
        BadBinding{"BoolAsTrigger", [](AnimatorBinder& b) { return b.Trigger("Armed").IsBound(); },
                   "parameter 'Armed' is a bool, not a trigger"},
        BadBinding{"TriggerAsBool", [](AnimatorBinder& b) { return b.Bool("Go").IsBound(); },
                   "parameter 'Go' is a trigger, not a bool"},
        BadBinding{"UnknownChannel", [](AnimatorBinder& b) { return b.Channel("Glow").IsBound(); },
                   "no track writes the channel 'Glow'"},
        BadBinding{"ParameterAsChannel",
                   [](AnimatorBinder& b) { return b.Channel("Speed").IsBound(); },
                   "no track writes the channel 'Speed'"},
        BadBinding{"UnknownOperation",
                   [](AnimatorBinder& b) {
                       b.Operation("Stepp", [](int) {});
                       return false;
                   },
                   "no event calls the operation 'Stepp'"}),
    [](const ::testing::TestParamInfo<BadBinding>& row) {
        return Testing::CaseName(row.param.name);
    });

// An animator without a controller is a valid state and not a mistake: binding gives unbound ids
// without errors, setters do nothing and getters return 0. The same unbound trigger on an animator
// that plays a controller is an error, as AnIdNeverBoundIsAnErrorOnAMachineThatPlays shows.
TEST_F(AnimatorBinderTest, AnAbsentMachineBindsNothingAndStandsStillQuietly) {
    Animator& still = world.CreateObject("Still").AddComponent<Animator>();
    BinderProbe& user = still.Owner().AddComponent<BinderProbe>();
    TriggerId go;
    FloatParameterId speed;
    ChannelId glow;
    user.binding = [&](AnimatorBinder& bind) {
        go = bind.Trigger("Go");
        speed = bind.Float("Speed");
        glow = bind.Channel("glow");
        bind.Operation("Step", [](int) {});
    };
    EXPECT_EQ(user.BindAnimator(), std::vector<std::string>{});
    EXPECT_FALSE(go.IsBound());
    still.SetTrigger(go);
    still.SetFloat(speed, 2.0f);
    EXPECT_EQ(still.GetFloat(speed), 0.0f);
    EXPECT_EQ(still.Channel(glow), 0.0f);
    world.Step(0.1f);

    // No animator at all is the same.
    AnimatorBinder none(user, Handle<Animator>());
    // A binder over an empty handle can still be asked for names; it answers with unbound ids and
    // reports nothing.
    EXPECT_FALSE(none.Trigger("Go").IsBound());
    EXPECT_EQ(none.Errors(), std::vector<std::string>{});
    EXPECT_EQ(log.Lines(), std::vector<LogLine>{});
}

// An id is good only for the controller it was bound against. "Go" is the first parameter in
// Machine but the second in Other, so an old id used by position alone would set "Flag".
TEST_F(AnimatorBinderTest, AnIdOfAReplacedControllerChangesNothingUntilBoundAgain) {
    TriggerId go;
    int steps = 0;
    probe.binding = [&](AnimatorBinder& bind) {
        go = bind.Trigger("Go");
        bind.Operation("Step", [&](int) { ++steps; });
    };
    ASSERT_EQ(probe.BindAnimator(), std::vector<std::string>{});
    animator.SetController(Controller(Other, "animators/other.json"));

    // Index 0 of the new file is the bool "Flag": the old id must not reach it.
    animator.SetTrigger(go);
    EXPECT_FALSE(animator.GetBool("Flag"));
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{{LogLevel::Error,
                                     "animators/other.json: the animator of 'Hero' was given a "
                                     "trigger bound against another controller: bind again "
                                     "after SetController"}}));
    // A step shows that the new file's own "Go" was not raised either: had it been, Idle would
    // lead to Run here.
    world.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    // Bound again, the same component drives the new file, and its operation is called once.
    ASSERT_EQ(probe.BindAnimator(), std::vector<std::string>{});
    // This moves to Run at time 0, and 0.6 s later the event at 0.5 has been passed once. The
    // component has now registered Step twice, so a count of 1 means the second registration took
    // the place of the first.
    animator.SetTrigger(go);
    world.Step(0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    world.Step(0.6f);
    EXPECT_EQ(steps, 1);
}

TEST_F(AnimatorBinderTest, AnIdNeverBoundIsAnErrorOnAMachineThatPlays) {
    // Ids made by their default constructor belong to no controller. Each use logs one error and
    // leaves the parameters alone, so Zone keeps the 0 it started with.
    animator.SetTrigger(TriggerId());
    animator.SetInteger(IntParameterId(), 1);
    EXPECT_EQ(animator.GetInteger("Zone"), 0);
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Error,
                   "animators/binder.json: the animator of 'Hero' was given a trigger that was "
                   "never bound"},
                  {LogLevel::Error,
                   "animators/binder.json: the animator of 'Hero' was given an int that was never "
                   "bound"}}));
}

TEST_F(AnimatorBinderTest, ACreationStepThatBindsBadlyLogsTheError) {
    // The log is read straight after this call, without a step, because the binding happens in
    // Awake.
    hero.AddComponent<MisspeltProbe>();
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Error,
                   "animators/binder.json: MisspeltProbe on 'Hero': no parameter 'Gone'"}}));
}

}  // namespace
}  // namespace Engine
