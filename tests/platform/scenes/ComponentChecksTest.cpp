/*
 * Covers the checks on components at three points: at compile time, whether a BindAnimator has a
 * form that can be called; at registration, whether a name or type is already taken; and on built
 * templates, whether the bindings find their parameters. The registry is shared by the whole
 * process while each test has its own World, so types are registered once and stay registered for
 * later tests. Errors have to name the file and the object they concern.
 */
#include "platform/scenes/ComponentChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorBinder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenes/ComponentRegistration.h"
#include "platform/scenes/EngineRegistry.h"

// Outside any namespace, so that errors name them as game components are named.
class CheckedTrigger : public Engine::ComponentOf<CheckedTrigger> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("trigger", trigger);
    }

    std::string trigger;

    // This is the accepted form: a non-static, non-const member without arguments that returns the
    // list of errors.
    std::vector<std::string> BindAnimator() {
        Engine::AnimatorBinder bind(*this, GetComponent<Engine::Animator>());
        bind.Trigger(trigger);
        return bind.Errors();
    }
};

// BindAnimators that the start-up check could not call: registering any of them does not compile.
struct ReturnsNothing : Engine::ComponentOf<ReturnsNothing> {
    // Without a returned list there would be no errors to report.
    void BindAnimator() {}
};
struct TakesAnArgument : Engine::ComponentOf<TakesAnArgument> {
    std::vector<std::string> BindAnimator(int) { return {}; }
};
// One of the two would fit, but the name alone no longer says which is meant, so the pair is
// refused.
struct Overloaded : Engine::ComponentOf<Overloaded> {
    std::vector<std::string> BindAnimator() { return {}; }
    std::vector<std::string> BindAnimator(int) { return {}; }
};
struct ConstOne : Engine::ComponentOf<ConstOne> {
    std::vector<std::string> BindAnimator() const { return {}; }
};
// A static function has an ordinary function type rather than a member function type, so it does
// not match even with the right result.
struct StaticOne : Engine::ComponentOf<StaticOne> {
    static std::vector<std::string> BindAnimator() { return {}; }
};
// The name is taken by a variable, which still counts as declaring it.
struct DataMember : Engine::ComponentOf<DataMember> {
    int BindAnimator = 0;
};
// Has no BindAnimator of its own, yet both traits must find the one from its base.
struct Inherits : Engine::ComponentOf<Inherits, CheckedTrigger> {};
struct BindsNothing : Engine::ComponentOf<BindsNothing> {};

// The first trait asks only whether the name exists, the second whether it has the right form. A
// type that passes the first but not the second is a mistake to report, while a type that fails
// the first simply has nothing to bind.
static_assert(Engine::DeclaresBindAnimator<CheckedTrigger> &&
              Engine::BindsAnimator<CheckedTrigger>);
static_assert(Engine::DeclaresBindAnimator<Inherits> && Engine::BindsAnimator<Inherits>);
static_assert(!Engine::DeclaresBindAnimator<BindsNothing>);
static_assert(Engine::DeclaresBindAnimator<ReturnsNothing> &&
              !Engine::BindsAnimator<ReturnsNothing>);
static_assert(Engine::DeclaresBindAnimator<TakesAnArgument> &&
              !Engine::BindsAnimator<TakesAnArgument>);
static_assert(Engine::DeclaresBindAnimator<Overloaded> && !Engine::BindsAnimator<Overloaded>);
static_assert(Engine::DeclaresBindAnimator<ConstOne> && !Engine::BindsAnimator<ConstOne>);
static_assert(Engine::DeclaresBindAnimator<StaticOne> && !Engine::BindsAnimator<StaticOne>);
static_assert(Engine::DeclaresBindAnimator<DataMember> && !Engine::BindsAnimator<DataMember>);

namespace Engine {
namespace {

constexpr std::string_view Machine = R"({
  "parameters": [{"name": "Go", "type": "trigger"}],
  "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]}]
})";

class ComponentChecksTest : public ::testing::Test {
protected:
    ComponentChecksTest() {
        Testing::UseEngineComponents();
        // The fixture is constructed for each test, but a second registration of the same name
        // throws. The static initialiser runs once per process, and the comma expression turns the
        // call into a value for it.
        static const bool registered = (RegisterComponent<CheckedTrigger>("CheckedTrigger"), true);
        static_cast<void>(registered);
    }
};

TEST_F(ComponentChecksTest, BindsEveryRegisteredUserOfTheTemplatesActiveOrNot) {
    LogCapture log;
    World world;
    const auto controller = AnimatorController::Parse(Machine, "animators/check.json");
    ASSERT_NE(controller, nullptr);
    // Only "Go" exists in the controller, so two of the three objects must be reported, the
    // inactive one included.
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
    EXPECT_EQ(CheckComponents(CheckedScene(world)),
              (std::vector<std::string>{
                  "animators/check.json: CheckedTrigger on 'Bad': no parameter 'Went'",
                  "animators/check.json: CheckedTrigger on 'Later': no parameter 'Gone'"}));
    EXPECT_EQ(log.Lines(), std::vector<LogLine>{}) << "the check reports, it does not log";
}

TEST_F(ComponentChecksTest, ACheckedObjectIsNamedByItsFileAndItsPathOfNames) {
    World world;
    // The objects are made inside the callbacks, so pointers carry them out for the questions
    // below.
    SceneObject* inScene = nullptr;
    SceneObject* inTemplate = nullptr;
    SceneObject& holder = world.Template("holder", [&](SceneObject& root) {
        inScene = &world.CreateObject("Button", &world.CreateObject("Panel", &root));
    });
    world.Template("scenes/window.json", [&](SceneObject& root) {
        root.SetName("Window");
        inTemplate = &world.CreateObject("Back", &root);
    });
    // The holder stands for the loaded scene, so objects below it are reported under the scene
    // file given here.
    const CheckedScene scene(world, &holder, "scenes/main.json");
    // The holder's own name is left out of the path, whereas a template's root is part of it. The
    // template's name serves as its file.
    EXPECT_EQ(scene.Where(*inScene), "scenes/main.json: Panel/Button");
    EXPECT_EQ(scene.Where(*inTemplate), "scenes/window.json: Window/Back");
    EXPECT_EQ(scene.FileOf(*inTemplate), "scenes/window.json");
}

// Types that nobody else registers, so that each case meets a registry without them.
struct FirstName : ComponentOf<FirstName> {};
struct SecondType : ComponentOf<SecondType> {};

TEST_F(ComponentChecksTest, ANameOrATypeRegisteredTwiceIsRefusedByName) {
    // Static for the same reason as in the fixture: repeating the test in one process must not
    // register the type again.
    static const bool registered = (RegisterComponent<FirstName>("FirstName"), true);
    static_cast<void>(registered);
    const ComponentType* first = ComponentTypes::Find("FirstName");
    ASSERT_NE(first, nullptr);
    struct Case {
        const char* what;
        void (*registerAgain)();
        const char* message;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in the row. The
    // last row relies on the fixture having registered the engine's types already.
    for (const Case& row : {
             Case{"the same name for another type",
                  [] { RegisterComponent<SecondType>("FirstName"); },
                  "component type 'FirstName' is registered twice"},
             Case{"the same type under another name",
                  [] { RegisterComponent<FirstName>("OtherName"); },
                  "component type 'OtherName' is the C++ type already registered as "
                  "'FirstName'"},
             Case{"an engine type again", [] { RegisterEngineComponents(); },
                  "component type 'Animator' is registered twice"},
         }) {
        try {
            row.registerAgain();
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << row.what << ": no error";
        } catch (const DuplicateComponentType& error) {
            EXPECT_EQ(std::string(error.what()), row.message) << row.what;
        }
    }
    // A refused registration must leave no trace: the first entry is still the same object, and
    // neither the new name nor the new type can be looked up.
    EXPECT_EQ(ComponentTypes::Find("FirstName"), first) << "the first registration stands";
    EXPECT_EQ(ComponentTypes::Find("OtherName"), nullptr);
    EXPECT_EQ(ComponentTypes::FindMutable(typeid(SecondType)), nullptr);
}

}  // namespace
}  // namespace Engine
