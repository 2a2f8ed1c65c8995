#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace Engine {

class Scene;
class World;

// A node of the scene tree. It owns its children and its components; everyone else holds a
// Handle. Activity is two-fold as usual: the object's own flag, and whether it and all of its
// parents are active in a loaded scene (ActiveInHierarchy), which is what runs components.
class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectId Id() const { return _id; }
    Handle<SceneObject> Self() const { return Handle<SceneObject>::FromId(_id); }
    World& GetWorld() const { return *_world; }
    Scene* GetScene() const { return _scene; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The names from the top of the tree down to this object, joined by "/" ("Ring/Pers1_ragdoll"):
    // how logs and errors tell apart objects of one name. With `top`, only the names below it.
    std::string PathOfNames(const SceneObject* top = nullptr) const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    SceneObject* ParentObject() const { return _parent; }
    Handle<SceneObject> Parent() const;
    // Moves this object under `parent` (nullptr: a root of the parent's scene, or of its own).
    // Local position, rotation and scale are kept.
    void SetParent(SceneObject* parent);
    // The same, and with worldPositionStays the object keeps its place in the world instead:
    // its world position, rotation and scale (as far as the new parent's scale allows).
    void SetParent(SceneObject* parent, bool worldPositionStays);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& ChildAt(std::size_t index) const { return *_children.at(index); }
    std::size_t SiblingIndex() const;
    // A descendant by a path of names separated by '/', each step among direct children.
    SceneObject* Find(std::string_view path) const;
    bool IsDescendantOf(const SceneObject& ancestor) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components.at(index); }

    template <class T>
    Handle<T> GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = ComponentCast<T>(component.get());
                typed != nullptr && !component->_destroying) {
                return Handle<T>(typed);
            }
        }
        return {};
    }

    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        std::vector<Handle<T>> found;
        CollectOwn<T>(found);
        return found;
    }

    // The nearest on this object or its parents.
    template <class T>
    Handle<T> GetComponentInParent() const {
        for (const SceneObject* at = this; at != nullptr; at = at->_parent) {
            if (Handle<T> found = at->GetComponent<T>()) {
                return found;
            }
        }
        return {};
    }

    // Depth first, this object first. Without includeInactive, objects whose own flag is off are
    // skipped with their subtrees.
    template <class T>
    Handle<T> GetComponentInChildren(bool includeInactive = false) const {
        auto any = [](const T&) { return true; };
        return Handle<T>(FirstInChildren<T>(includeInactive, any));
    }

    // The same walk, the first that `accept(const T&)` takes as well.
    template <class T, class Accept>
    T* FirstInChildren(bool includeInactive, Accept& accept) const {
        if (!includeInactive && !_activeSelf) {
            return nullptr;
        }
        for (const auto& component : _components) {
            if (T* typed = ComponentCast<T>(component.get());
                typed != nullptr && !component->_destroying && accept(*typed)) {
                return typed;
            }
        }
        for (const auto& child : _children) {
            if (T* found = child->FirstInChildren<T>(includeInactive, accept)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Handle<T>> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }

private:
    friend class World;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);

    template <class T>
    void CollectOwn(std::vector<Handle<T>>& found) const {
        for (const auto& component : _components) {
            if (auto* typed = ComponentCast<T>(component.get());
                typed != nullptr && !component->_destroying) {
                found.emplace_back(typed);
            }
        }
    }

    template <class T>
    void CollectInChildren(std::vector<Handle<T>>& found, bool includeInactive) const {
        if (!includeInactive && !_activeSelf) {
            return;
        }
        CollectOwn<T>(found);
        for (const auto& child : _children) {
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    World* _world;
    Scene* _scene = nullptr;
    ObjectId _id;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    Transform _transform;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
Handle<T> Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <class T>
Handle<T> Component::GetComponentInParent() const {
    return _owner->GetComponentInParent<T>();
}
template <class T>
Handle<T> Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace Engine
