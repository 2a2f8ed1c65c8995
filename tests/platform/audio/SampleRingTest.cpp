/*
 * Checks the ring buffer's contract: samples come out in the order they went in, Write and Read
 * return how many samples they moved, and Read fills the rest of its output with zeros.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/audio/SampleRing.h"

namespace Engine::Audio {
namespace {

TEST(SampleRingTest, ReadsWhatWasWrittenInOrderAcrossTheWrap) {
    SampleRing ring(4);
    std::array<float, 3> out{};
    // Nine samples pass through a ring of four, so positions have to wrap; reading each round
    // empties the ring for the next.
    for (float base : {0.0f, 10.0f, 20.0f}) {
        const std::array<float, 3> in{base + 1, base + 2, base + 3};
        ASSERT_EQ(ring.Write(in), 3u);
        ASSERT_EQ(ring.Read(out), 3u);
        EXPECT_EQ(out, in);
    }
}

TEST(SampleRingTest, AFullRingTakesWhatFitsAndAnEmptyOneGivesSilence) {
    SampleRing ring(3);
    EXPECT_EQ(ring.Write(std::vector<float>{1, 2, 3, 4, 5}), 3u);
    // The nines show that Read overwrites the places it has no samples for.
    std::array<float, 5> out{9, 9, 9, 9, 9};
    EXPECT_EQ(ring.Read(out), 3u);
    EXPECT_EQ(out, (std::array<float, 5>{1, 2, 3, 0, 0}));
}

TEST(SampleRingTest, DroppingSilencesTheNextReadAndLetsLaterSamplesThrough) {
    SampleRing ring(8);
    ring.Write(std::vector<float>{1, 2, 3});
    ring.DropQueued();
    std::array<float, 3> out{9, 9, 9};
    EXPECT_EQ(ring.Read(out), 0u);
    EXPECT_EQ(out, (std::array<float, 3>{0, 0, 0}));
    ring.Write(std::vector<float>{4});
    EXPECT_EQ(ring.Read(out), 1u);
    EXPECT_EQ(out[0], 4.0f);
}

}  // namespace
}  // namespace Engine::Audio
