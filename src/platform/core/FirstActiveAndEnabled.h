#pragma once

#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace Engine {

// The first T that is active and enabled in the loaded scene, then in the one kept across loads,
// in the order GetComponentsInChildren lists them (depth first, an object before its children),
// found without making that list: the main camera and the current event system are asked for
// every frame.
template <class T>
Handle<T> FirstActiveAndEnabled(const World& world) {
    return Handle<T>(world.FindFirstComponent<T>(
        false, [](const T& found) { return found.IsActiveAndEnabled(); }));
}

}  // namespace Engine
