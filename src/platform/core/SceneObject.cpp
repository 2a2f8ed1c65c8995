/*
 * Carries out the scene tree's structural changes and lookups. A parent, or the scene for a root,
 * owns each object through a unique_ptr, so reparenting takes that pointer out through the world
 * and puts it in the new owner's list. A changed parent or active flag ends in the world's
 * RefreshActivation.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SlotTable.h"
#include "platform/core/World.h"

namespace Engine {

SceneObject::SceneObject(World& world, std::string name)
    : _world(&world),
      _id(SlotTable<SceneObject>::Instance().Add(this)),
      _name(std::move(name)),
      _transform(*this) {}

SceneObject::~SceneObject() {
    // Components first, while the object they belong to is still whole.
    _components.clear();
    _children.clear();
    SlotTable<SceneObject>::Instance().Remove(_id);
}

Handle<SceneObject> SceneObject::Parent() const {
    return _parent != nullptr ? _parent->Self() : Handle<SceneObject>();
}

std::string SceneObject::PathOfNames(const SceneObject* top) const {
    std::string path;
    // Walks upward, putting each name in front. For Ring/Pers1_ragdoll with top at Ring the result
    // is Pers1_ragdoll; a top that is not met on the way gives the full path.
    for (const SceneObject* at = this; at != nullptr && at != top; at = at->ParentObject()) {
        path = path.empty() ? at->Name() : at->Name() + "/" + path;
    }
    return path;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _world->RefreshActivation(*this);
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent) {
        return;
    }
    // IsDescendantOf does not count the object itself, hence the separate test. A cycle would
    // leave objects owning each other, cut off from every root.
    if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
        Log::Error("Can't make '" + _name + "' a child of its own descendant '" + parent->Name() +
                   "'");
        return;
    }
    Scene* scene = parent != nullptr ? parent->_scene : _scene;
    // From here until push_back or AddRoot takes it, self alone keeps this object alive.
    std::unique_ptr<SceneObject> self = _world->Detach(*this);
    if (parent != nullptr) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
        _world->SetSceneRecursive(*this, scene);
    } else {
        _world->AddRoot(*scene, std::move(self));
    }
    _transform.ParentChanged();
    _world->RefreshActivation(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (!worldPositionStays) {
        SetParent(parent);
        return;
    }
    // Must be read before the move, since the world pose depends on the parents.
    const Transform::Pose pose = _transform.WorldPose();
    SetParent(parent);
    // The move was refused, so the local values stay untouched.
    if (_parent != parent) {
        return;
    }
    _transform.SetPosition(pose.position);
    _transform.SetRotation(pose.rotation);
    const Vector3 parentScale =
        parent != nullptr ? parent->_transform.LossyScale() : Vector3::One();
    // World scale 2 under a parent scale of 4 becomes local 0.5; where the parent's scale is zero,
    // the world value is used undivided.
    auto safe = [](float value, float by) { return by != 0.0f ? value / by : value; };
    _transform.SetLocalScale({safe(pose.scale.x, parentScale.x), safe(pose.scale.y, parentScale.y),
                              safe(pose.scale.z, parentScale.z)});
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& siblings = _parent != nullptr ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

// An empty path gives this object itself. Among children of one name the first is taken, with no
// way back: if the rest of the path fails below it, the result is nullptr.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : at->_children) {
            if (child->_name == step) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* at = _parent; at != nullptr; at = at->_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Set before the world is handed the component, whose own lookups go through _owner.
    attached._owner = this;
    _components.push_back(std::move(component));
    _world->_componentIndex.Add(attached);
    _world->ComponentAttached(attached);
}

}  // namespace Engine
