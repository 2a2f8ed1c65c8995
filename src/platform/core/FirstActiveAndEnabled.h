#pragma once

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Engine {

namespace Detail {
template <class T>
T* FirstActiveAndEnabledIn(const SceneObject& object) {
    if (!object.ActiveSelf()) {
        return nullptr;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* found = ComponentCast<T>(&object.ComponentAt(i));
            found != nullptr && found->IsActiveAndEnabled()) {
            return found;
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (T* found = FirstActiveAndEnabledIn<T>(object.ChildAt(i))) {
            return found;
        }
    }
    return nullptr;
}
}  // namespace Detail

// The first T that is active and enabled in the loaded scene, then in the one kept across loads,
// in the order GetComponentsInChildren lists them (depth first, an object before its children),
// found without making that list: the main camera and the current event system are asked for
// every frame.
template <class T>
Handle<T> FirstActiveAndEnabled(World& world) {
    for (Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (T* found = Detail::FirstActiveAndEnabledIn<T>(scene->RootAt(i))) {
                return Handle<T>(found);
            }
        }
    }
    return {};
}

}  // namespace Engine
