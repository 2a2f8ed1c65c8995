/*
 * Compares the indexed component lookups with a plain walk of the scene trees. LookupAgreement
 * applies random operations to a world and after each one asks both sides for the first match, for
 * eight classes and in three modes; the walk defines the right answer. Each run draws from a
 * seeded generator, so a failing seed can be repeated, and the operations so far go into the
 * failure message. A second test covers the moment of destruction: a component that searches from
 * its own OnDisable and OnDestroy must be given another match.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/FirstActiveAndEnabled.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

// One class of each way a lookup can be answered: a class with a kind of its own, one below it,
// an unrelated one, an abstract base with a kind and a class below it, and a base without a kind
// (looked up by walking the trees) with a class below it.
class Base : public ComponentOf<Base> {};
class Derived : public ComponentOf<Derived, Base> {};
class Other : public ComponentOf<Other> {};
class KindedBase : public ComponentBaseOf<KindedBase> {};
class BelowKinded : public ComponentOf<BelowKinded, KindedBase> {};
class PlainBase : public Component {};
class BelowPlain : public ComponentOf<BelowPlain, PlainBase> {};

// What the lookups must answer, found the slow way: every tree of the loaded scene, then of the
// kept-alive one, depth first, an object's components before its children.
template <class T>
T* FirstInTree(const SceneObject& object, bool includeInactive, bool activeAndEnabled) {
    // Checking the object's own flag is enough: the walk starts at a root and turns back at the
    // first inactive object, so it never gets below an inactive ancestor.
    if (!includeInactive && !object.ActiveSelf()) {
        return nullptr;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* typed = dynamic_cast<T*>(&object.ComponentAt(i));
        if (typed != nullptr && (!activeAndEnabled || typed->IsActiveAndEnabled())) {
            return typed;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (T* found = FirstInTree<T>(object.ChildAt(i), includeInactive, activeAndEnabled)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* FirstByWalking(World& world, bool includeInactive, bool activeAndEnabled) {
    for (Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (T* found = FirstInTree<T>(scene->RootAt(i), includeInactive, activeAndEnabled)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Random operations on a world, each followed by every lookup compared with the walk.
class LookupAgreement {
public:
    explicit LookupAgreement(unsigned seed) : _random(seed) {
        // The builders hold this, so a LookupAgreement has to stay at the address where it was
        // made. They also draw from _random, so two loads of the scene can give different
        // components.
        _world.RegisterScene(0, [this](World& w) {
            for (int i = 0; i < 3; ++i) {
                SceneObject& root = w.CreateObject("scene root");
                AddRandomComponent(root);
                AddRandomComponent(w.CreateObject("scene child", &root));
            }
        });
        _template = &_world.Template("template", [this](SceneObject& root) {
            AddRandomComponent(root);
            SceneObject& hidden = _world.CreateObject("hidden", &root);
            // The object "shown" below is active itself but has this inactive parent, so a
            // component on it may be found only when inactive objects are included. The object
            // "second" gives the search an active place to go on to.
            hidden.SetActive(false);
            AddRandomComponent(hidden);
            AddRandomComponent(_world.CreateObject("shown", &hidden));
            AddRandomComponent(_world.CreateObject("second", &root));
        });
    }

    // Runs `count` operations; the first disagreement fails with what led to it.
    void Run(int count) {
        for (int step = 0; step < count; ++step) {
            const std::string done = RandomOperation();
            _history += std::to_string(step) + ": " + done + "\n";
            if (!Agrees()) {
                ADD_FAILURE() << "the lookups differ from a walk of the trees after\n" << _history;
                return;
            }
        }
    }

private:
    // Covers three modes in turn: active objects only, inactive ones too, and components that are
    // active and enabled. It compares addresses, so a component of the right class from the wrong
    // place in the order counts as a disagreement, while null on both sides agrees.
    template <class T>
    bool AgreesFor() {
        return _world.FindAnyComponent<T>().Get() == FirstByWalking<T>(_world, false, false) &&
               _world.FindAnyComponent<T>(true).Get() == FirstByWalking<T>(_world, true, false) &&
               FirstActiveAndEnabled<T>(_world).Get() == FirstByWalking<T>(_world, false, true);
    }

    bool Agrees() {
        // Component matches whatever is attached, so the last call compares the very first
        // component of the world.
        return AgreesFor<Base>() && AgreesFor<Derived>() && AgreesFor<Other>() &&
               AgreesFor<KindedBase>() && AgreesFor<BelowKinded>() && AgreesFor<PlainBase>() &&
               AgreesFor<BelowPlain>() && AgreesFor<Component>();
    }

    // Gives 0 to bound - 1. The bound has to be at least 1, since the distribution does not allow
    // a range from 0 to -1; callers with a list check that it is not empty first.
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(_random); }

    // The two bases KindedBase and PlainBase are never added themselves; a search for them is
    // answered by BelowKinded and BelowPlain.
    void AddRandomComponent(SceneObject& object) {
        switch (Below(5)) {
            case 0:
                object.AddComponent<Base>();
                break;
            case 1:
                object.AddComponent<Derived>();
                break;
            case 2:
                object.AddComponent<Other>();
                break;
            case 3:
                object.AddComponent<BelowKinded>();
                break;
            default:
                object.AddComponent<BelowPlain>();
                break;
        }
    }

    // Every object of the loaded scenes, in no particular order.
    std::vector<SceneObject*> Objects() {
        // Collected anew for each draw, because the operation before may have destroyed or moved
        // objects. Inactive ones are included, so they can be switched on again.
        std::vector<SceneObject*> objects;
        // A std::function, since the lambda has to call itself by name.
        std::function<void(SceneObject&)> collect = [&](SceneObject& object) {
            objects.push_back(&object);
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                collect(object.ChildAt(i));
            }
        };
        for (Scene* scene : {&_world.ActiveScene(), &_world.KeepAliveScene()}) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                collect(scene->RootAt(i));
            }
        }
        return objects;
    }

    SceneObject* AnyObject() {
        const std::vector<SceneObject*> objects = Objects();
        return objects.empty()
                   ? nullptr
                   : objects[static_cast<std::size_t>(Below(static_cast<int>(objects.size())))];
    }

    // Draws an object first and then one of its components. The result is null when there is no
    // object, and also when the drawn one has no components, even if others do.
    Component* AnyComponent() {
        SceneObject* object = AnyObject();
        if (object == nullptr || object->ComponentCount() == 0) {
            return nullptr;
        }
        return &object->ComponentAt(
            static_cast<std::size_t>(Below(static_cast<int>(object->ComponentCount()))));
    }

    // A parent for something new or moved: now and then none, which makes a root.
    SceneObject* AnyParent() { return Below(4) == 0 ? nullptr : AnyObject(); }

    // Returns the text of what was tried: when no object or component could be drawn, the step
    // changes nothing but is still recorded and compared. Cases 0 to 12 each come up once in 14
    // steps on average, a new template once in 14 * 8 = 112.
    std::string RandomOperation() {
        switch (Below(14)) {
            case 0: {
                SceneObject& made = _world.CreateObject("made", AnyParent());
                AddRandomComponent(made);
                return "create an object under a random parent";
            }
            case 1:
                if (SceneObject* object = AnyObject()) {
                    AddRandomComponent(*object);
                }
                return "add a component";
            case 2:
                if (SceneObject* object = AnyObject()) {
                    object->SetActive(!object->ActiveSelf());
                }
                return "switch an object's own flag";
            case 3:
                if (Component* component = AnyComponent()) {
                    component->SetEnabled(!component->Enabled());
                }
                return "switch a component's enabled flag";
            case 4:
                if (SceneObject* object = AnyObject()) {
                    // The parent is drawn independently, so it can be the object itself or one of
                    // its descendants; such requests reach SetParent too.
                    object->SetParent(AnyParent());
                }
                return "reparent an object";
            case 5:
                if (SceneObject* object = AnyObject()) {
                    // The comparison after this step runs before the next frame, so both sides
                    // must also agree while the destruction is pending.
                    _world.Destroy(*object);
                }
                return "destroy an object at the end of the frame";
            case 6:
                if (Component* component = AnyComponent()) {
                    _world.Destroy(*component);
                }
                return "destroy a component at the end of the frame";
            case 7:
                if (SceneObject* object = AnyObject()) {
                    _world.DestroyImmediate(*object);
                }
                return "destroy an object at once";
            case 8:
                if (Component* component = AnyComponent()) {
                    _world.DestroyImmediate(*component);
                }
                return "destroy a component at once";
            case 9:
                _world.Instantiate(*_template, AnyParent());
                return "instantiate the template";
            case 10:
                if (SceneObject* object = AnyObject()) {
                    _world.DontDestroyOnLoad(*object);
                }
                return "keep an object's root alive across loads";
            case 11:
                _world.Step(1.0f / 60);
                return "run a frame";
            case 12:
                _world.LoadScene(0);
                return "load the scene";
            default:
                if (Below(8) == 0) {
                    // The pointer is replaced straight after the old template goes, because case 9
                    // would otherwise instantiate a destroyed object.
                    _world.DestroyImmediate(*_template);
                    _template = &_world.Template("template", [this](SceneObject& root) {
                        AddRandomComponent(root);
                        AddRandomComponent(_world.CreateObject("only", &root));
                    });
                    return "make the template anew";
                }
                return "nothing";
        }
    }

    World _world;
    std::mt19937 _random;
    // Points to an object held by _world, and changes when the template is made anew.
    SceneObject* _template = nullptr;
    std::string _history;
};

TEST(ComponentLookupTest, AgreesWithAWalkOfTheTreesAfterEveryOperation) {
    // The sink is shared by the whole process, so the previous one is kept and put back at the
    // end.
    const Log::Sink previous = Log::SetSink({});
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Each seed gets a world of its own, so a failure depends on that seed's operations alone.
        LookupAgreement(seed).Run(300);
    }
    Log::SetSink(previous);
}

// Looks for a Base while it is being destroyed itself: it must find the other one.
class DestroyProbe : public ComponentOf<DestroyProbe, Base> {
public:
    Base* foundOnDisable = nullptr;
    Base* foundOnDestroy = nullptr;
    // Points to two entries in the test, the first for OnDisable and the second for OnDestroy. The
    // results are copied out because the probe's own fields are gone once it is destroyed.
    Base** reportTo = nullptr;

protected:
    void OnDisable() override { foundOnDisable = GetWorld().FindAnyComponent<Base>().Get(); }
    void OnDestroy() override {
        foundOnDestroy = GetWorld().FindAnyComponent<Base>().Get();
        // Both results are handed over here, which relies on OnDisable having run before
        // OnDestroy.
        if (reportTo != nullptr) {
            reportTo[0] = foundOnDisable;
            reportTo[1] = foundOnDestroy;
        }
    }
};

// One way to get rid of the probe. Its destroy steps must have run by the time the function
// returns, so the delayed ways run a frame themselves.
struct DestroyCase {
    const char* name;
    std::function<void(World&, DestroyProbe&)> destroy;
};

TEST(ComponentLookupTest, AComponentBeingDestroyedIsNotFoundFromItsOwnDestroySteps) {
    const std::vector<DestroyCase> cases{
        {"component at once", [](World& w, DestroyProbe& p) { w.DestroyImmediate(p); }},
        {"object at once", [](World& w, DestroyProbe& p) { w.DestroyImmediate(p.Owner()); }},
        {"component at the end of the frame",
         [](World& w, DestroyProbe& p) {
             w.Destroy(p);
             w.Step(1.0f / 60);
         }},
        {"object at the end of the frame",
         [](World& w, DestroyProbe& p) {
             w.Destroy(p.Owner());
             w.Step(1.0f / 60);
         }},
        {"its parent at once",
         [](World& w, DestroyProbe& p) { w.DestroyImmediate(*p.Owner().ParentObject()); }},
        {"a scene load", [](World& w, DestroyProbe&) { w.LoadScene(0); }},
    };
    for (const DestroyCase& destroyCase : cases) {
        SCOPED_TRACE(destroyCase.name);
        World world;
        DestroyProbe* probe = nullptr;
        world.RegisterScene(0, [&probe](World& w) {
            SceneObject& parent = w.CreateObject("parent");
            // The scene load case runs this builder again and makes a second probe. Only the first
            // has reportTo set, so the results still come from the one being destroyed.
            probe = &w.CreateObject("probe", &parent).AddComponent<DestroyProbe>();
        });
        world.LoadScene(0);
        SceneObject& survivor = world.CreateObject("survivor");
        Base& other = survivor.AddComponent<Base>();
        // Keeps the other Base alive through the scene load case, and places it after the loaded
        // scene in the search order, behind the probe.
        world.DontDestroyOnLoad(survivor);
        // Before it goes, the probe is the first.
        ASSERT_EQ(world.FindAnyComponent<Base>().Get(), probe);
        // Goes out of scope before world does, so the probe has to report before the end of this
        // round.
        Base* found[2] = {nullptr, nullptr};
        probe->reportTo = found;
        destroyCase.destroy(world, *probe);
        // Null would mean that the step did not report or found nothing, and the probe's own
        // address that it found itself.
        EXPECT_EQ(found[0], &other) << "from OnDisable";
        EXPECT_EQ(found[1], &other) << "from OnDestroy";
    }
}

}  // namespace
}  // namespace Engine
