/*
 * Paces frames against a due time that moves on by one beat per call, and measures a frame's
 * length between actual starts.
 */
#include "platform/backends/sdl/FramePacer.h"

#include <thread>

namespace Engine::Sdl {
namespace {

PaceClock::TimePoint::duration Beat(int targetFrameRate) {
    const int rate = targetFrameRate > 0 ? targetFrameRate : DefaultFrameRate;
    return std::chrono::duration_cast<PaceClock::TimePoint::duration>(
        std::chrono::duration<double>(1.0 / static_cast<double>(rate)));
}

}  // namespace

PaceClock::TimePoint SteadyPaceClock::Now() {
    return std::chrono::steady_clock::now();
}

void SteadyPaceClock::SleepUntil(TimePoint wakeUp) {
    std::this_thread::sleep_until(wakeUp);
}

FramePacer::FramePacer(PaceClock& clock)
    : _clock(clock), _due(clock.Now()), _started(_due), _previousStarted(_due) {}

void FramePacer::BeginNextFrame(int targetFrameRate) {
    const auto beat = Beat(targetFrameRate);
    _due += beat;
    const PaceClock::TimePoint now = _clock.Now();
    // At 50 frames a second a beat is 20 ms. A frame 5 ms late keeps its due time, so the next
    // wait is shorter; one 30 ms late moves the due time to now.
    if (now < _due) {
        _clock.SleepUntil(_due);
    } else if (now - _due > beat) {
        _due = now;
    }
    _previousStarted = _started;
    // Read again, because the wait may have ended late.
    _started = _clock.Now();
}

float FramePacer::FrameSeconds() const {
    return std::chrono::duration<float>(_started - _previousStarted).count();
}

}  // namespace Engine::Sdl
