#include <gtest/gtest.h>

#include <chrono>

#include "platform/backends/sdl/FramePacer.h"

namespace Engine::Sdl {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(FramePacerTest, WaitsOutTheTargetRateOnlyWithoutVerticalSync) {
    const Clock::time_point start{};
    struct Case {
        int vSync;
        int rate;
        Clock::duration elapsed;
        std::optional<Clock::duration> wait;
    };
    const Case cases[] = {
        {0, 60, 5ms, 16666666ns - 5ms},
        {0, 30, 10ms, 33333333ns - 10ms},
        // A frame that ran past its beat lets the next start at once.
        {0, 60, 20ms, std::nullopt},
        // The display paces frames under vertical sync.
        {1, 60, 5ms, std::nullopt},
        {2, 30, 5ms, std::nullopt},
        // No target: as fast as they come.
        {0, 0, 1ms, std::nullopt},
        {0, -1, 1ms, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vSync) + " " + std::to_string(c.rate));
        const auto next = NextFrameStart(start, start + c.elapsed, c.vSync, c.rate);
        ASSERT_EQ(next.has_value(), c.wait.has_value());
        if (next) {
            EXPECT_NEAR(std::chrono::duration<double>(*next - (start + c.elapsed)).count(),
                        std::chrono::duration<double>(*c.wait).count(), 1e-6);
        }
    }
}

}  // namespace
}  // namespace Engine::Sdl
