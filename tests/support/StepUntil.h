#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/World.h"

namespace Testing {

// Steps `world` one frame of 1/60 s at a time until `done` holds or `limit` of real time has
// passed, and says whether `done` held. A short sleep between frames leaves the CPU to the
// server's thread, as a paced frame loop would.
inline bool StepUntil(Engine::World& world, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        world.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace Testing
