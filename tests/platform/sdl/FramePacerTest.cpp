#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backends/sdl/FramePacer.h"

namespace Engine::Sdl {
namespace {

using namespace std::chrono_literals;
using Duration = PaceClock::TimePoint::duration;

// Time that moves only by what the test says a frame's work takes, and by sleeps, which like real
// ones wake up a little late.
class TestClock : public PaceClock {
public:
    explicit TestClock(Duration lateWakeUp) : _lateWakeUp(lateWakeUp) {}

    TimePoint Now() override { return now; }
    void SleepUntil(TimePoint wakeUp) override { now = std::max(now, wakeUp) + _lateWakeUp; }

    TimePoint now{};

private:
    Duration _lateWakeUp;
};

double Seconds(Duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// A window's frames on the test's clock: each frame's work, then the pacer's wait for the next.
// Gives when each frame started, and checks on the way that the step the pacer reports is the
// time between those starts.
template <typename Work>
std::vector<PaceClock::TimePoint> FrameStarts(TestClock& clock, int rate, int frames, Work work) {
    FramePacer pacer(clock);
    std::vector<PaceClock::TimePoint> starts{clock.now};
    for (int frame = 1; frame < frames; ++frame) {
        clock.now += work(frame);
        pacer.BeginNextFrame(rate);
        starts.push_back(clock.now);
        EXPECT_NEAR(pacer.FrameSeconds(),
                    Seconds(starts[starts.size() - 1] - starts[starts.size() - 2]), 1e-6)
            << "frame " << frame;
    }
    return starts;
}

double FramesPerSecond(const std::vector<PaceClock::TimePoint>& starts) {
    return static_cast<double>(starts.size() - 1) / Seconds(starts.back() - starts.front());
}

struct SteadyCase {
    const char* name;
    int rate;
    Duration work;
    Duration lateWakeUp;
    // Every `slowEvery`th frame's work takes `slowWork` instead (0: none does).
    int slowEvery;
    Duration slowWork;
    double framesPerSecond;
};

void PrintTo(const SteadyCase& c, std::ostream* out) {
    *out << c.name;
}

class FramePacerRateTest : public ::testing::TestWithParam<SteadyCase> {};

TEST_P(FramePacerRateTest, HoldsTheRateOverTenSeconds) {
    const SteadyCase& c = GetParam();
    TestClock clock(c.lateWakeUp);
    const auto starts = FrameStarts(clock, c.rate, 601, [&](int frame) {
        return c.slowEvery > 0 && frame % c.slowEvery == 0 ? c.slowWork : c.work;
    });
    EXPECT_NEAR(FramesPerSecond(starts), c.framesPerSecond, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, FramePacerRateTest,
    ::testing::Values(
        // Each wake-up a millisecond late is made up by the next frame's shorter wait.
        SteadyCase{"SixtyDespiteLateWakeUps", 60, 2ms, 1ms, 0, {}, 60.0},
        SteadyCase{"ThirtyAsAsked", 30, 2ms, 1ms, 0, {}, 30.0},
        SteadyCase{"NoTargetIsSixty", 0, 2ms, 1ms, 0, {}, 60.0},
        SteadyCase{"ANegativeTargetIsSixty", -1, 2ms, 0ms, 0, {}, 60.0},
        // A frame a little over its beat is followed at once, and the beat is kept.
        SteadyCase{"SixtyWithAFewFramesOverTheirBeat", 60, 2ms, 1ms, 10, 20ms, 60.0},
        // The machine can't keep up: the frames follow each other at once.
        SteadyCase{"AsFastAsFramesThatAreTooSlow", 60, 25ms, 1ms, 0, {}, 40.0}),
    [](const ::testing::TestParamInfo<SteadyCase>& row) { return std::string(row.param.name); });

// After a frame that took half a second, the game goes on at its beat from then on: the frames it
// missed are not run back to back to catch up.
TEST(FramePacerTest, AfterAHitchTheBeatStartsAfreshInsteadOfCatchingUp) {
    constexpr int HitchFrame = 100;
    TestClock clock(1ms);
    const auto starts = FrameStarts(clock, 60, 300, [](int frame) {
        return frame == HitchFrame ? Duration(500ms) : Duration(2ms);
    });
    // The frame after the hitch starts at once, as it is overdue.
    EXPECT_EQ(starts[HitchFrame] - starts[HitchFrame - 1], 500ms);
    Duration shortest = Duration::max();
    for (std::size_t frame = HitchFrame + 1; frame < starts.size(); ++frame) {
        shortest = std::min(shortest, starts[frame] - starts[frame - 1]);
    }
    EXPECT_GE(Seconds(shortest), 1.0 / 60.0 - 1e-6);
    const std::vector<PaceClock::TimePoint> after(starts.begin() + HitchFrame, starts.end());
    EXPECT_NEAR(FramesPerSecond(after), 60.0, 0.05);
}

}  // namespace
}  // namespace Engine::Sdl
