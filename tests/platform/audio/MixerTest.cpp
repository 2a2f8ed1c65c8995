/*
 * Checks how started sounds become blocks of output: each Mix call adds up the sounds still
 * playing, keeps the sum between -1 and 1, and writes silence where nothing plays.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

namespace Engine::Audio {
namespace {

Mixer::Samples Sound(std::vector<float> samples) {
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

TEST(MixerTest, SoundsStartAtTheNextMixAddUpAndEachPlaysOnce) {
    Mixer mixer;
    std::array<float, 2> out{};
    mixer.Start(Sound({0.1f, 0.2f, 0.3f}));
    mixer.Mix(out);
    EXPECT_EQ(out, (std::array<float, 2>{0.1f, 0.2f}));
    mixer.Start(Sound({0.5f, 0.5f}));
    mixer.Mix(out);
    // The first sound is at its third sample, the second at its first: 0.3 + 0.5 = 0.8, then 0.5
    // alone.
    EXPECT_FLOAT_EQ(out[0], 0.8f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    mixer.Mix(out);
    EXPECT_EQ(out, (std::array<float, 2>{0, 0}));
    EXPECT_EQ(mixer.Playing(), 0u);
}

TEST(MixerTest, LoudSoundsTogetherAreClampedAndStopSilencesAtOnce) {
    Mixer mixer;
    std::array<float, 2> out{};
    mixer.Start(Sound({0.9f, -0.9f, 0.9f}));
    mixer.Start(Sound({0.9f, -0.9f, 0.9f}));
    mixer.Mix(out);
    EXPECT_EQ(out, (std::array<float, 2>{1.0f, -1.0f}));
    // Both sounds still have a third sample of 0.9 left, so the silence below comes from Stop.
    mixer.Stop();
    mixer.Mix(out);
    EXPECT_EQ(out, (std::array<float, 2>{0, 0}));
}

}  // namespace
}  // namespace Engine::Audio
