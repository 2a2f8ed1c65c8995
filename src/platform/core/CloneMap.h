#pragma once

#include <type_traits>
#include <unordered_map>

#include "platform/core/Handle.h"
#include "platform/core/ObjectId.h"

namespace Engine {

// From every object and component of an instantiated template to its copy. Instantiate passes every
// handle field of the copy through Remap (see FieldCopy.h), so that a handle into the template
// comes out pointing at the matching part of the copy and a handle to anything outside stays as it
// was.
//
// Objects and components are numbered in separate slot tables, so their ids are kept apart here.
class CloneMap {
public:
    void AddObject(ObjectId original, ObjectId copy) { _objects[original] = copy; }
    void AddComponent(ObjectId original, ObjectId copy) { _components[original] = copy; }

    template <class T>
    void Remap(Handle<T>& handle) const {
        const auto& copies =
            std::is_same_v<typename Handle<T>::Slot, SceneObject> ? _objects : _components;
        if (auto found = copies.find(handle.Id()); found != copies.end()) {
            handle = Handle<T>::FromId(found->second);
        }
    }

    // The copy of a component of the template, or `id` itself for anything outside it.
    ObjectId CopyOfComponent(ObjectId id) const {
        const auto found = _components.find(id);
        return found != _components.end() ? found->second : id;
    }

    template <class Container>
    void RemapAll(Container& handles) const {
        for (auto& handle : handles) {
            Remap(handle);
        }
    }

private:
    std::unordered_map<ObjectId, ObjectId, ObjectIdHash> _objects;
    std::unordered_map<ObjectId, ObjectId, ObjectIdHash> _components;
};

}  // namespace Engine
