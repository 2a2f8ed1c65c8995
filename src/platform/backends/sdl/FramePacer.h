#pragma once

#include <chrono>

namespace Engine::Sdl {

// What a pacer reads the time from and waits on: the steady clock in a window, a test's own clock
// in its tests, so that pacing is checked without waiting for it.
class PaceClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~PaceClock() = default;
    virtual TimePoint Now() = 0;
    virtual void SleepUntil(TimePoint wakeUp) = 0;
};

class SteadyPaceClock : public PaceClock {
public:
    TimePoint Now() override;
    void SleepUntil(TimePoint wakeUp) override;
};

// The rate a window runs at when the application sets none (or 0 or less).
inline constexpr int DefaultFrameRate = 60;

// The window's frame beat (the Game Loop pattern, with a fixed beat and a variable step): frame n
// is due at start + n / rate, whatever the frames before it took, so that a wake-up a little late
// (a sleep never ends exactly on time) shortens the next wait instead of lengthening every frame.
// A frame that starts more than a whole beat late (a hitch: a stall, the window dragged) starts
// the beat afresh from then, so the frames missed are not run back to back to catch up.
//
// Vertical sync does not change the beat: where the display holds frames back, each is late and
// no wait is added; where it does not (software GL, some drivers), the beat alone keeps the window
// from drawing as fast as the machine can.
class FramePacer {
public:
    explicit FramePacer(PaceClock& clock);

    // Waits until the next frame is due at `targetFrameRate` frames a second (DefaultFrameRate
    // for 0 or less), or not at all if it is overdue, and begins it.
    void BeginNextFrame(int targetFrameRate);
    // The seconds from the start of the frame before to that of the current one (0 for the
    // first).
    float FrameSeconds() const;

private:
    PaceClock& _clock;
    // When the current frame was due, and when it really started.
    PaceClock::TimePoint _due;
    PaceClock::TimePoint _started;
    PaceClock::TimePoint _previousStarted;
};

}  // namespace Engine::Sdl
