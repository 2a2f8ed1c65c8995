/*
 * Checks when components get their steps, from Awake to OnDestroy, and how objects are destroyed,
 * switched off, copied, looked up and reloaded with their scene. Recorder writes each step it gets
 * to the file-wide calls vector, and most tests compare that vector with the exact order expected.
 * Awake and OnEnable come at creation, or when a scene finishes building, whereas Start, Update
 * and LateUpdate come only from World::Step. Destroy and a scene load asked for inside a frame
 * wait for the frame's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

// File-wide, so that a Recorder needs no pointer to it, even when Instantiate creates it.
std::vector<std::string> calls;

class Recorder : public ComponentOf<Recorder> {
public:
    // The default argument lets InheritsSteps be built without naming a tag for its base.
    explicit Recorder(std::string name = "") : tag(std::move(name)) {}
    std::string tag;

    template <class V>
    void Fields(V& v) {
        // Listed as a field so that a copy made by Instantiate records under the template's tag.
        v.Field("tag", tag);
    }

protected:
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The vector outlives each test, so entries from an earlier one would otherwise show up in the
    // next comparison.
    void SetUp() override { calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, StepsRunInOrderAcrossFrames) {
    world.RegisterScene(0, [](World& w) { w.CreateObject("a").AddComponent<Recorder>("a"); });
    world.LoadScene(0);
    // Loading alone brings no Start; that waits for the first Step.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);
    // Two frames: Start comes once, ahead of the first Update, and the second frame adds only
    // Update and LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                               "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsNextFrame) {
    class Spawner : public ComponentOf<Spawner> {
    protected:
        void Update() override {
            // Spawns once only; a new Recorder in each frame would add its own entries to the
            // second comparison.
            if (!spawned) {
                spawned = true;
                Owner().AddComponent<Recorder>("late");
            }
        }
        bool spawned = false;
    };
    world.CreateObject("s").AddComponent<Spawner>();
    world.Step(0.1f);
    // The creation steps run at once inside the spawner's Update, but the rest of that same frame
    // passes the new component by, LateUpdate included.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    world.Step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start",
                                               "late.Update", "late.LateUpdate"}));
}

// Overrides that call the base versions, and a class that inherits its steps from the class it
// derives from, keep running every frame: reaching a base version must not drop the component.
class CallsBase : public ComponentOf<CallsBase> {
protected:
    void Update() override {
        Component::Update();
        calls.push_back(Name() + ".Update");
    }
    void LateUpdate() override {
        Component::LateUpdate();
        calls.push_back(Name() + ".LateUpdate");
    }
};

class InheritsSteps : public ComponentOf<InheritsSteps, Recorder> {
public:
    // Set in the constructor so that the tag is in place before Awake records it.
    InheritsSteps() { tag = "heir"; }
};

TEST_F(LifecycleTest, FrameStepsKeepRunningWhenOverridesCallTheBaseOrAreInherited) {
    world.CreateObject("base").AddComponent<CallsBase>();
    world.CreateObject("heir").AddComponent<InheritsSteps>();
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(0.1f);
    }
    std::vector<std::string> expected{"heir.Awake", "heir.OnEnable", "heir.Start"};
    for (int frame = 0; frame < 3; ++frame) {
        // Within a frame every Update comes before the first LateUpdate, and both follow the order
        // of creation. CallsBase records no creation or Start steps, so the three entries above
        // are all the heir's.
        expected.insert(expected.end(),
                        {"base.Update", "heir.Update", "base.LateUpdate", "heir.LateUpdate"});
    }
    EXPECT_EQ(calls, expected);
}

// The frame loop walks only the components whose class overrides a step, as the probe sees it.
class LateOnly : public ComponentOf<LateOnly> {
protected:
    void LateUpdate() override {}
};
class NoSteps : public ComponentOf<NoSteps> {};
static_assert(FrameStepProbe<Recorder>::update && FrameStepProbe<Recorder>::lateUpdate);
// The class declares no step itself, so the probe has to see those it inherits from Recorder.
static_assert(FrameStepProbe<InheritsSteps>::update && FrameStepProbe<InheritsSteps>::lateUpdate);
static_assert(!FrameStepProbe<LateOnly>::update && FrameStepProbe<LateOnly>::lateUpdate);
static_assert(!FrameStepProbe<NoSteps>::update && !FrameStepProbe<NoSteps>::lateUpdate);

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameAndHandlesGoEmpty) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    Handle<Recorder> recorder(child.AddComponent<Recorder>("c"));
    Handle<SceneObject> childHandle = child.Self();
    // One frame gets the creation steps and Start out of the way, so that after the clear only the
    // frame of the destruction is recorded.
    world.Step(0.1f);
    calls.clear();

    world.Destroy(parent);
    // Destroy only asks: the handle stays full and the component still gets Update and LateUpdate
    // in the next frame before it goes.
    EXPECT_TRUE(recorder);
    world.Step(0.1f);
    // Only the parent was destroyed, yet the child's component gets its closing steps, because the
    // subtree goes with it.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_FALSE(recorder);
    EXPECT_FALSE(childHandle);
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateTakesEffectAtOnce) {
    SceneObject& object = world.CreateObject("o");
    Handle<Recorder> recorder(object.AddComponent<Recorder>("o"));
    world.DestroyImmediate(object);
    EXPECT_FALSE(recorder);
    // No Step is run, so there is no Start or Update between the creation steps and the closing
    // ones.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndReactivationDoesNotAwakeAgain) {
    SceneObject& parent = world.CreateObject("p");
    world.CreateObject("c", &parent).AddComponent<Recorder>("c");
    // The child itself is never switched off; it is disabled and enabled through its parent alone.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    SceneObject& object = world.CreateObject("o");
    // Switched off before the component is added, so even Awake has to wait for the first
    // activation.
    object.SetActive(false);
    object.AddComponent<Recorder>("o");
    EXPECT_TRUE(calls.empty());
    object.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.Awake", "o.OnEnable"}));
}

// One way of keeping a component from running, as a row of the test below. The lambdas capture
// nothing, which is what lets them become plain function pointers.
struct HoldCase {
    const char* name;
    // Keeps the component from being active and enabled after its creation steps, then lets go.
    void (*hold)(SceneObject& parent, Recorder& recorder, bool held);
};

TEST_F(LifecycleTest, AStartThatWaitedRunsInTheFirstFrameTheComponentIsActiveAndEnabled) {
    const std::vector<HoldCase> cases{
        {"disabled", [](SceneObject&, Recorder& r, bool held) { r.SetEnabled(!held); }},
        {"its object switched off",
         [](SceneObject&, Recorder& r, bool held) { r.Owner().SetActive(!held); }},
        {"its parent switched off",
         [](SceneObject& parent, Recorder&, bool held) { parent.SetActive(!held); }},
    };
    for (const HoldCase& holdCase : cases) {
        SCOPED_TRACE(holdCase.name);
        // A fresh World for each case, so no object from the case before can write to calls.
        World local;
        SceneObject& parent = local.CreateObject("p");
        Recorder& recorder = local.CreateObject("o", &parent).AddComponent<Recorder>("o");
        // Held before the first frame, so Start has not run yet and is still owed.
        holdCase.hold(parent, recorder, true);
        for (int frame = 0; frame < 3; ++frame) {
            local.Step(1.0f / 60);
        }
        // Drops the creation steps and the OnDisable of the hold, leaving only what follows the
        // release.
        calls.clear();
        holdCase.hold(parent, recorder, false);
        local.Step(1.0f / 60);
        // OnEnable comes from the release itself and the rest from the one frame after it; the
        // three frames spent held must not have used up Start.
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"o.OnEnable", "o.Start", "o.Update", "o.LateUpdate"}));
    }
}

// Has a handle to an object inside the template, one to an object outside it and one to a
// component inside it, so that each kind can be checked after a copy.
class Linker : public ComponentOf<Linker> {
public:
    Handle<SceneObject> inner;
    Handle<SceneObject> outer;
    Handle<Recorder> innerRecorder;

    template <class V>
    void Fields(V& v) {
        v.Field("inner", inner);
        v.Field("outer", outer);
        v.Field("innerRecorder", innerRecorder);
    }
};

TEST_F(LifecycleTest, InstantiatePointsInnerHandlesAtTheCopy) {
    SceneObject& outside = world.CreateObject("outside");
    SceneObject& original = world.Template("window", [&](SceneObject& root) {
        SceneObject& button = world.CreateObject("button", &root);
        Recorder& recorder = button.AddComponent<Recorder>("t");
        Linker& linker = root.AddComponent<Linker>();
        linker.inner = button.Self();
        linker.outer = outside.Self();
        linker.innerRecorder = Handle<Recorder>(recorder);
    });
    EXPECT_TRUE(calls.empty()) << "template components never run";

    // The copy is placed below outside, which is also the target of the outer handle; that handle
    // must still reach the same object.
    SceneObject& copy = world.Instantiate(original, &outside);
    Handle<Linker> linker = copy.GetComponent<Linker>();
    ASSERT_TRUE(linker);
    EXPECT_EQ(linker->inner.Get(), copy.Find("button"));
    EXPECT_NE(linker->inner.Get(), original.Find("button"));
    EXPECT_EQ(linker->outer.Get(), &outside);
    EXPECT_EQ(linker->innerRecorder.Get(), copy.Find("button")->GetComponent<Recorder>().Get());
    // Only the copy's Recorder runs its steps, under the tag copied from the template.
    EXPECT_EQ(calls, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    // A second call with the same key returns the object already built and must not run its
    // builder, which would fail the test.
    EXPECT_EQ(&world.Template("window", [](SceneObject&) { FAIL() << "built twice"; }), &original);
}

TEST_F(LifecycleTest, LookupsFollowTheHierarchy) {
    SceneObject& root = world.CreateObject("root");
    SceneObject& hidden = world.CreateObject("hidden", &root);
    SceneObject& shown = world.CreateObject("shown", &root);
    Recorder& inHidden = hidden.AddComponent<Recorder>("h");
    Recorder& inShown = shown.AddComponent<Recorder>("s");
    hidden.SetActive(false);
    // An inactive object is passed over by default, so the later sibling is found. With true,
    // "hidden" counts as well and comes first in the hierarchy.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>().Get(), &inShown);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true).Get(), &inHidden);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins at the object itself, so shown finds its own component.
    EXPECT_EQ(shown.GetComponentInParent<Recorder>().Get(), &inShown);
    // The search through the whole world also passes over the inactive object, though its Recorder
    // was added first.
    EXPECT_EQ(world.FindAnyComponent<Recorder>().Get(), &inShown);
    EXPECT_FALSE(root.GetComponent<Recorder>());
}

class Reloader : public ComponentOf<Reloader> {
public:
    bool reload = false;
    // Stays -1 until a reload has been asked for, so it cannot be mistaken for a count of builds.
    int buildsSeen = -1;
    // Must be set before reload is, since Update follows it unchecked.
    int* builds = nullptr;

protected:
    void Update() override {
        if (reload) {
            // Cleared first, so the surviving component asks for one load and not for another in
            // each later frame.
            reload = false;
            GetWorld().LoadScene(0);
            // Read right after the request: still 1 if the load waits, 2 if it had been carried
            // out inside the frame.
            buildsSeen = *builds;
        }
    }
};

TEST_F(LifecycleTest, SceneLoadRebuildsSceneAndKeepsSurvivors) {
    int builds = 0;
    world.RegisterScene(0, [&](World& w) {
        ++builds;
        w.CreateObject("scenery").AddComponent<Recorder>("scenery");
    });
    world.LoadScene(0);
    // Outside a frame the load takes effect at once, before LoadScene returns.
    ASSERT_EQ(builds, 1);
    SceneObject& survivor = world.CreateObject("survivor");
    Reloader& reloader = survivor.AddComponent<Reloader>();
    reloader.builds = &builds;
    // Moves the object out of the active scene into the keep-alive scene, where the last check
    // finds it as the only root.
    world.DontDestroyOnLoad(survivor);
    // The scenery was created first, so it is root 0 both here and after the rebuild.
    Handle<Recorder> scenery = world.ActiveScene().RootAt(0).GetComponent<Recorder>();
    world.Step(0.1f);

    reloader.reload = true;
    world.Step(0.1f);
    EXPECT_EQ(reloader.buildsSeen, 1) << "a load asked for during a frame waits for its end";
    EXPECT_EQ(builds, 2);
    // The old scenery is gone and its handle reads empty, although a new object with the same name
    // stands in its place.
    EXPECT_FALSE(scenery);
    Handle<Recorder> rebuilt = world.ActiveScene().RootAt(0).GetComponent<Recorder>();
    EXPECT_TRUE(rebuilt);
    EXPECT_TRUE(Handle<Reloader>(reloader)) << "the survivor lives on";
    EXPECT_EQ(world.KeepAliveScene().RootCount(), 1u);
}

TEST_F(LifecycleTest, UnknownSceneIsAnErrorNamingTheIndex) {
    // Must exist before the load, so that the error is captured when it is logged.
    LogCapture log;
    world.LoadScene(7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene with build index 7 is not registered"));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Looks for a Recorder in its own Awake, so found shows what already existed at that moment.
class Seeker : public ComponentOf<Seeker> {
public:
    Handle<Recorder> found;

protected:
    void Awake() override { found = GetWorld().FindAnyComponent<Recorder>(); }
};

TEST_F(LifecycleTest, CreationStepsOfALoadedSceneSeeTheWholeScene) {
    world.RegisterScene(0, [](World& w) {
        // The seeker is created ahead of the Recorder. If Awake ran as soon as it was added, found
        // would stay empty; it is filled only because creation steps wait until the scene's
        // builder has returned.
        w.CreateObject("first").AddComponent<Seeker>();
        w.CreateObject("second").AddComponent<Recorder>("later root");
    });
    world.LoadScene(0);
    EXPECT_TRUE(world.ActiveScene().RootAt(0).GetComponent<Seeker>()->found);
}

}  // namespace
}  // namespace Engine
