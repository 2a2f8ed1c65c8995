#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

// A developer's switch between the dark and the light surroundings of the ring.
class DebugEnvironmentToggle : public Engine::ComponentOf<DebugEnvironmentToggle> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("darkEnvironment", darkEnvironment);
        v.Field("lightEnvironment", lightEnvironment);
    }

    DebugEnvironmentToggle() = default;

    Engine::Handle<Engine::SceneObject> darkEnvironment;
    Engine::Handle<Engine::SceneObject> lightEnvironment;

    // Inverts each surrounding's own active flag: with one on and the other off they swap; with
    // both on, or both off, both flip together.
    void ChangeEnvironment();

protected:
};
