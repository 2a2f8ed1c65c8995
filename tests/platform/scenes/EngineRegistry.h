#pragma once

#include "platform/scenes/EngineComponents.h"

namespace Engine::Testing {

// The engine's component types, registered once for all the tests of a program: the registry is
// filled once, and a second registration is an error.
inline void UseEngineComponents() {
    static const bool registered = (RegisterEngineComponents(), true);
    static_cast<void>(registered);
}

}  // namespace Engine::Testing
