#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/ComponentKind.h"
#include "platform/core/FieldCopy.h"
#include "platform/core/Handle.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"

namespace Engine {

class SceneObject;
class Transform;
class World;

// Component pattern: behaviour attached to a scene object. The world calls the lifecycle steps:
// Awake once when the object first becomes active in a loaded scene, OnEnable/OnDisable as the
// component becomes active and enabled or stops being so, Start before its first frame, Update and
// LateUpdate every frame (Update Method pattern), OnDestroy when it goes.
class Component {
public:
    // Where the walk of a field list stops (see Fields.h): Component has no fields of its own.
    using FieldParent = void;

    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    ObjectId Id() const { return _id; }
    SceneObject& Owner() const { return *_owner; }
    Handle<SceneObject> OwnerHandle() const;
    const std::string& Name() const;
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    Handle<T> GetComponent() const;
    template <class T>
    Handle<T> GetComponentInParent() const;
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const;

    // Starts a delayed routine owned by this component: it runs at once up to its first wait and
    // ends, never to resume, when the component is destroyed or its object deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Called by Instantiate and by scene files once a copy's or a loaded component's fields are
    // all set, before any lifecycle step.
    virtual void OnFieldsLoaded() {}

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Most components have no per-frame step; the frame loop walks only those whose class
    // overrides these (see ComponentOf), so an override may call the base versions freely.
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    // Both follow from the field list; ComponentOf writes them.
    // A new component of the same type with the same field values; identity, owner and lifecycle
    // state start afresh.
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Points every handle field at the copy's own objects after Instantiate; see CloneMap.
    virtual void RepointHandles(const CloneMap& map) = 0;

private:
    friend class SceneObject;
    friend class World;

    struct FrameSteps {
        bool update = false;
        bool lateUpdate = false;
    };
    // Which per-frame steps the component's class overrides; ComponentOf answers from the type.
    virtual FrameSteps DeclaredFrameSteps() const = 0;
    // The first link of the component's kind chain (see ComponentKind.h), null for a class with
    // no ComponentOf or ComponentBaseOf above it, which answer with the chain of their class.
    virtual const ComponentKindLink* KindChain() const { return nullptr; }
    static const ComponentKindLink* ClassKindChain() { return nullptr; }
    template <class, class>
    friend class ComponentOf;
    template <class, class>
    friend class ComponentBaseOf;
    template <class T>
    friend T* ComponentCast(Component* component);
    friend class ComponentIndex;

    ObjectId _id;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enableCalled = false;
    bool _destroying = false;
    std::int32_t _liveIndex = -1;
    std::int32_t _updateIndex = -1;
    std::int32_t _lateUpdateIndex = -1;
    // The list of the world's component index that holds this one, and where in it.
    std::vector<Component*>* _indexMembers = nullptr;
    std::size_t _indexPosition = 0;
};

// Whether C, or a class between it and Component, overrides Update or LateUpdate. Taking the
// member's address through a class derived from C is what lets protected overrides be seen; the
// address has Component's member type only when nobody overrode it. C must not be final.
template <class C>
struct FrameStepProbe : C {
    static constexpr bool update =
        !std::is_same_v<decltype(&FrameStepProbe::Update), void (Component::*)()>;
    static constexpr bool lateUpdate =
        !std::is_same_v<decltype(&FrameStepProbe::LateUpdate), void (Component::*)()>;
};

// An abstract component class with a kind of its own (`class Graphic : public
// ComponentBaseOf<Graphic>`), so that looking it up among an object's components takes the
// integer compares of ComponentCast instead of RTTI's walk. Concrete classes use ComponentOf.
template <class Derived, class Base = Component>
class ComponentBaseOf : public Base {
public:
    using FieldParent = Base;
    // Says that Derived has a kind of its own, which ComponentCast tests with integer compares.
    using ComponentKindOwner = Derived;

protected:
    using Base::Base;

    // Protected, not private, so that a class written below this one continues the chain.
    static const ComponentKindLink* ClassKindChain() {
        static const ComponentKindLink link{ComponentKind<Derived>(), &typeid(Derived),
                                            Base::ClassKindChain()};
        return &link;
    }
    const ComponentKindLink* KindChain() const override { return ClassKindChain(); }
};

// Every component derives through this (`class Bear : public ComponentOf<Bear>`, or
// `ComponentOf<GameWindow, Window>` below another component): it gives the component its copying
// and re-pointing from the component's field list (see Fields.h for how to declare one), and a
// kind of its own.
template <class Derived, class Base = Component>
class ComponentOf : public ComponentBaseOf<Derived, Base> {
protected:
    using ComponentBaseOf<Derived, Base>::ComponentBaseOf;
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Derived>();
        CopyFields(*copy, static_cast<const Derived&>(*this));
        return copy;
    }
    void RepointHandles(const CloneMap& map) override {
        HandleRepointer repointer(map);
        VisitFields(static_cast<Derived&>(*this), repointer);
    }

private:
    Component::FrameSteps DeclaredFrameSteps() const override {
        return {FrameStepProbe<Derived>::update, FrameStepProbe<Derived>::lateUpdate};
    }
};

}  // namespace Engine
