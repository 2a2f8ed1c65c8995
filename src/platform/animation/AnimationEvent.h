#pragma once

#include <string>

namespace Engine {

// A call into a component at a moment of a state: `function` is the name an operation was
// registered under on the animator, resolved at load to `functionIndex` so that firing needs no
// string comparison.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    int functionIndex = -1;
    int intArgument = 0;
};

}  // namespace Engine
