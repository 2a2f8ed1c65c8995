/*
 * Drives the sound service through whole world frames, with an output that records the samples it
 * is handed, so timing can be checked by sample position. The fixture defines a click and attaches
 * the recorder before each of its tests; the service is given the output, while the test shares
 * the record and reads it afterwards. The last test checks synthesis by itself, without a world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/SoundSynthesis.h"
#include "platform/audio/Sounds.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "support/RecordingSoundOutput.h"

namespace Engine::Audio {
namespace {

using Engine::Testing::Loudest;
using Engine::Testing::RecordingSoundOutput;

// Divisible by 60, so a frame is exactly 100 samples and the click, a tenth of a frame, is 10.
constexpr int Rate = 6000;
constexpr float Frame = 1.0f / 60.0f;
constexpr std::size_t SamplesPerFrame = Rate / 60;

// A click of a tenth of a frame at full height, then silence.
SoundRecipe Click() {
    return {{{Waveform::Sine, 600.0f, 600.0f, 1.0f, 0.0f, 0.0f, 0.0f}}, Frame / 10, 1.0f};
}

class SoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sounds.Define("click", Click());
        sounds.Attach(std::make_unique<RecordingSoundOutput>(heard, Rate));
    }

    World world;
    // Initialised from world, so it has to be declared after it.
    Sounds& sounds = world.Service<Sounds>();
    std::shared_ptr<RecordingSoundOutput::Heard> heard =
        std::make_shared<RecordingSoundOutput::Heard>();
};

TEST_F(SoundsTest, ASoundIsHeardAtTheGameTimeOfTheFrameThatPlayedIt) {
    for (int frame = 0; frame < 10; ++frame) {
        if (frame == 4) {
            sounds.Play("click");
        }
        world.Step(Frame);
    }
    ASSERT_EQ(heard->samples.size(), 10 * SamplesPerFrame);
    // Frames 0 to 3 fill samples 0 to 399, so the click covers 400 to 409 and frame 5 starts at
    // 500.
    EXPECT_EQ(Loudest(heard->samples, 0, 4 * SamplesPerFrame), 0.0f);
    EXPECT_GT(Loudest(heard->samples, 4 * SamplesPerFrame, SamplesPerFrame / 10), 0.5f);
    EXPECT_EQ(Loudest(heard->samples, 5 * SamplesPerFrame, 5 * SamplesPerFrame), 0.0f);
}

TEST_F(SoundsTest, FramesOfAnyLengthAddUpToTheGameTimeWithoutDrift) {
    for (int frame = 0; frame < 300; ++frame) {
        // These frames last 42.6 and 79.8 samples. Rounding each one separately would give 43 and
        // 80 and drift away from the total.
        world.Step(frame % 3 == 0 ? 0.0071f : 0.0133f);
    }
    EXPECT_EQ(static_cast<double>(heard->samples.size()), std::round(world.GetTime().time * Rate));
}

TEST_F(SoundsTest, SwitchedOffItIsSilentAtOnceAndPlaysNothingUntilSwitchedOn) {
    sounds.Play("click");
    sounds.SetEnabled(false);
    EXPECT_EQ(heard->drops, 1);
    // A sound played while switched off must be forgotten, not kept for later.
    sounds.Play("click");
    world.Step(Frame);
    EXPECT_EQ(Loudest(heard->samples, 0, heard->samples.size()), 0.0f);
    sounds.SetEnabled(true);
    sounds.Play("click");
    world.Step(Frame);
    EXPECT_GT(Loudest(heard->samples, SamplesPerFrame, SamplesPerFrame), 0.5f);
}

TEST_F(SoundsTest, AnUnknownNameIsLoggedOnce) {
    LogCapture log;
    sounds.Play("gong");
    // The second miss must add no line to the log.
    sounds.Play("gong");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], (LogLine{LogLevel::Error, "No sound effect named 'gong'"}));
}

TEST(SoundsWithoutOutputTest, PlayingMixesNothing) {
    World world;
    auto& sounds = world.Service<Sounds>();
    sounds.Define("click", Click());
    sounds.Play("click");
    world.Step(Frame);
    auto heard = std::make_shared<RecordingSoundOutput::Heard>();
    // Attached later, the output starts with the next frame and hears nothing from before.
    sounds.Attach(std::make_unique<RecordingSoundOutput>(heard, Rate));
    world.Step(Frame);
    EXPECT_EQ(heard->samples.size(), SamplesPerFrame);
    EXPECT_EQ(Loudest(heard->samples, 0, SamplesPerFrame), 0.0f);
}

TEST(SoundSynthesisTest, TheLoudestSampleIsThePeakAndTheEndFadesOut) {
    SoundRecipe recipe{{{Waveform::Sine, 440.0f, 220.0f, 3.0f, 0.0f, 0.001f, 0.5f},
                        {Waveform::Noise, 0.0f, 0.0f, 2.0f, 0.05f, 0.001f, 0.1f}},
                       0.3f,
                       0.6f};
    const std::vector<float> samples = Synthesize(recipe, 48000);
    // 0.3 s at 48000 samples a second.
    ASSERT_EQ(samples.size(), 14400u);
    EXPECT_FLOAT_EQ(Loudest(samples, 0, samples.size()), 0.6f);
    EXPECT_EQ(samples.back(), 0.0f);
    // The noise layer has to come out the same on every call as well.
    EXPECT_EQ(samples, Synthesize(recipe, 48000));
    // The noise starts where its layer does.
    EXPECT_NE(samples, Synthesize({{recipe.layers[0]}, 0.3f, 0.6f}, 48000));
}

}  // namespace
}  // namespace Engine::Audio
