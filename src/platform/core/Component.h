#pragma once

#include <memory>
#include <string>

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
    // Most components have no per-frame step: reaching these base versions marks the component
    // so that the frame loop passes it by from then on. An override therefore never calls them.
    virtual void Update() { _hasNoUpdate = true; }
    virtual void LateUpdate() { _hasNoLateUpdate = true; }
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

    ObjectId _id;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enableCalled = false;
    bool _destroying = false;
    bool _hasNoUpdate = false;
    bool _hasNoLateUpdate = false;
    std::int32_t _liveIndex = -1;
    std::int32_t _updateIndex = -1;
    std::int32_t _lateUpdateIndex = -1;
};

// Every component derives through this (`class Bear : public ComponentOf<Bear>`, or
// `ComponentOf<GameWindow, Window>` below another component): it gives the component its copying
// and re-pointing from the component's field list (see Fields.h for how to declare one).
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using FieldParent = Base;

protected:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        auto copy = std::make_unique<Derived>();
        CopyFields(*copy, static_cast<const Derived&>(*this));
        return copy;
    }
    void RepointHandles(const CloneMap& map) override {
        HandleRepointer repointer(map);
        VisitFields(static_cast<Derived&>(*this), repointer);
    }
};

}  // namespace Engine
