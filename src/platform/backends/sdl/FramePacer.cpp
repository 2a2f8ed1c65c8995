#include "platform/backends/sdl/FramePacer.h"

namespace Engine::Sdl {

std::optional<std::chrono::steady_clock::time_point> NextFrameStart(
    std::chrono::steady_clock::time_point frameStart, std::chrono::steady_clock::time_point now,
    int vSyncCount, int targetFrameRate) {
    using Clock = std::chrono::steady_clock;
    if (vSyncCount > 0 || targetFrameRate <= 0) {
        return std::nullopt;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / static_cast<double>(targetFrameRate)));
    const Clock::time_point next = frameStart + period;
    if (next <= now) {
        return std::nullopt;
    }
    return next;
}

}  // namespace Engine::Sdl
