#pragma once

#include <unordered_map>

#include "platform/core/Handle.h"
#include "platform/core/ObjectId.h"

namespace Engine {

// From every object and component of an instantiated template to its copy. Each copied component
// passes its handles through Remap, so that a handle into the template comes out pointing at the
// matching part of the copy and a handle to anything outside stays as it was.
class CloneMap {
public:
    void Add(ObjectId original, ObjectId copy) { _copies[original] = copy; }

    template <class T>
    void Remap(Handle<T>& handle) const {
        if (auto found = _copies.find(handle.Id()); found != _copies.end()) {
            handle = Handle<T>::FromId(found->second);
        }
    }

    template <class Container>
    void RemapAll(Container& handles) const {
        for (auto& handle : handles) {
            Remap(handle);
        }
    }

private:
    std::unordered_map<ObjectId, ObjectId, ObjectIdHash> _copies;
};

}  // namespace Engine
