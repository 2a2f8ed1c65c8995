#pragma once

#include <cstdint>

namespace Engine {

// The clock of one frame. Game time is the sum of frame durations; the real time comes from the
// host's clock and goes on while game time stands still.
struct Time {
    float deltaTime = 0.0f;
    double time = 0.0;
    double realtimeSinceStartup = 0.0;
    std::int64_t frameCount = 0;
    float fixedDeltaTime = 1.0f / 60.0f;
};

}  // namespace Engine
