/*
 * Checks that animator parameter names used by components are verified against the controller
 * before any scene runs. A test component binds its trigger name and returns the errors, and the
 * check gathers these from the objects of the world's templates. The component type has to be
 * registered first, since the check works on registered types.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorBinder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenes/AnimatorBindingCheck.h"
#include "platform/scenes/ComponentRegistration.h"
#include "platform/scenes/EngineComponents.h"

// Outside any namespace, so that errors name them as game components are named.
class CheckedTrigger : public Engine::ComponentOf<CheckedTrigger> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("trigger", trigger);
    }

    std::string trigger;

    // Errors are handed back to the caller, which is what lets the check collect them without
    // logging.
    std::vector<std::string> BindAnimator() {
        Engine::AnimatorBinder bind(*this, GetComponent<Engine::Animator>());
        bind.Trigger(trigger);
        return bind.Errors();
    }
};

namespace Engine {
namespace {

// "Go" is the only parameter, so binding any other name has to fail.
constexpr std::string_view Machine = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]}]
})";

TEST(AnimatorBindingCheckTest, BindsEveryRegisteredUserOfTheTemplatesActiveOrNot) {
    RegisterEngineComponents();
    RegisterComponent<CheckedTrigger>("CheckedTrigger");
    LogCapture log;
    World world;
    const auto controller = AnimatorController::Parse(Machine, "animators/check.json");
    ASSERT_NE(controller, nullptr);
    // "Good" must add no error. "Bad" is inactive and lies one level deeper, so it shows that
    // neither hides an object from the check.
    world.Template("check", [&](SceneObject& root) {
        SceneObject& good = world.CreateObject("Good", &root);
        good.AddComponent<Animator>(controller);
        good.AddComponent<CheckedTrigger>().trigger = "Go";
        SceneObject& bad = world.CreateObject("Bad", &good);
        bad.SetActive(false);
        bad.AddComponent<Animator>(controller);
        bad.AddComponent<CheckedTrigger>().trigger = "Went";
        SceneObject& later = world.CreateObject("Later", &root);
        later.AddComponent<Animator>(controller);
        later.AddComponent<CheckedTrigger>().trigger = "Gone";
    });
    // The order follows the hierarchy: "Bad" is below "Good", which comes before "Later".
    EXPECT_EQ(CheckAnimatorBindings(world.Templates()),
              (std::vector<std::string>{
                  "animators/check.json: CheckedTrigger on 'Bad': no parameter 'Went'",
                  "animators/check.json: CheckedTrigger on 'Later': no parameter 'Gone'"}));
    EXPECT_EQ(log.Lines(), std::vector<LogLine>{}) << "the check reports, it does not log";
}

}  // namespace
}  // namespace Engine
