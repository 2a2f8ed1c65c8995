#pragma once

#include <chrono>
#include <optional>

namespace Engine::Sdl {

// Frame pacing as the application asks for it (Engine::Application): with vertical sync on the
// display paces the frames and nothing is waited for here; with it off and a target frame rate
// set, a frame starts no sooner than 1/rate after the one before it started; with neither, frames
// follow each other at once. Returns when the next frame may start, or nothing for at once.
std::optional<std::chrono::steady_clock::time_point> NextFrameStart(
    std::chrono::steady_clock::time_point frameStart, std::chrono::steady_clock::time_point now,
    int vSyncCount, int targetFrameRate);

}  // namespace Engine::Sdl
