#pragma once

#include <string_view>

namespace Engine {

// What a layer is playing, as hooks and callers see it. `name` points into the controller, which
// outlives every animator that plays it; don't keep it past the call it was given to.
struct AnimatorStateInfo {
    std::string_view name;
    int stateIndex = -1;
    float length = 0.0f;
    // Time since the state was entered over its length: past 1 in a looping state (1.5 is halfway
    // through the second loop), at most 1 in one that holds its last frame.
    float normalizedTime = 0.0f;
    bool loop = false;
    float speed = 1.0f;
};

}  // namespace Engine
