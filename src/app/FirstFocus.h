#pragma once

#include "platform/core/World.h"

namespace Host {

// Runs without a window have no focus to gain or lose; they gain it once, as a window does when
// it first comes up, at the end of their first frame, so that what waits for focus (the visit of
// the statistics dispatcher) sees the start of the game.
inline void GainFocusAfterFirstFrame(Engine::World& world) {
    if (world.GetTime().frameCount == 1) {
        world.SetApplicationFocus(true);
    }
}

}  // namespace Host
