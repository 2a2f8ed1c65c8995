#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/animation/AnimationTrack.h"

namespace Engine {
namespace {

// One hint carried through times that go on, stand, jump back and jump ahead, as a state's
// time does across loops and re-entries: every value is the curve's, wherever the hint was left.
TEST(AnimationTrackTest, ValuesDoNotDependOnWhereTheLastSearchEnded) {
    AnimationTrack track;
    // A rise, a step at 2 (the later key wins), a hold, then a fall.
    track.keys = {{0.0f, 0.0f},  {1.0f, 10.0f}, {2.0f, 10.0f},
                  {2.0f, 20.0f}, {3.0f, 20.0f}, {4.0f, 0.0f}};
    struct Case {
        float time;
        float value;
    };
    const std::vector<Case> cases = {
        {-1.0f, 0.0f},  {0.5f, 5.0f},  {0.75f, 7.5f}, {1.0f, 10.0f}, {1.5f, 10.0f}, {2.0f, 20.0f},
        {2.0f, 20.0f},  {2.5f, 20.0f}, {3.5f, 10.0f}, {5.0f, 0.0f},  {0.25f, 2.5f}, {3.75f, 5.0f},
        {1.99f, 10.0f}, {4.0f, 0.0f},  {3.0f, 20.0f}, {0.0f, 0.0f},  {2.0f, 20.0f},
    };
    std::uint32_t hint = 0;
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(track.Evaluate(c.time, hint), c.value) << "at " << c.time;
    }
    for (const std::uint32_t start : {0u, 1u, 3u, 5u, 6u, 99u}) {
        for (const Case& c : cases) {
            std::uint32_t stale = start;
            EXPECT_FLOAT_EQ(track.Evaluate(c.time, stale), c.value)
                << "at " << c.time << " from hint " << start;
        }
    }
}

}  // namespace
}  // namespace Engine
