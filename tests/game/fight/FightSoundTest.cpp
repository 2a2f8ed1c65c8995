/*
 * Checks the fight's sounds at two levels: the synthesized recipes on their own, then a whole
 * fight whose audio is recorded instead of played. PlayFight builds a world, attaches the
 * recording output, runs the scripted player at a fixed 60 frames a second and returns the event
 * trace. FramesOf turns trace lines into frame numbers, and LoudestAfter turns a frame number into
 * a range of recorded samples, so an event can be compared with what was heard at that moment.
 * This works because trace and recording share the same game clock.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/HostOptions.h"
#include "app/HostSession.h"
#include "app/ScriptedPlayer.h"
#include "base/tools/Storage.h"
#include "game/fight/FightSound.h"
#include "platform/audio/SoundSynthesis.h"
#include "platform/audio/Sounds.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/RecordingSoundOutput.h"

namespace {

using Engine::Testing::Loudest;
using Engine::Testing::RecordingSoundOutput;

constexpr int Rate = 48000;
// At 48000 samples a second one frame is 48000 / 60 = 800 samples.
constexpr double FrameSeconds = 1.0 / 60.0;

TEST(FightSoundRecipeTest, EachIsHeardBoundedAndTheSameEveryTime) {
    for (const FightSound sound : AllFightSounds) {
        SCOPED_TRACE(std::string(NameOf(sound)));
        const std::vector<float> samples = Engine::Audio::Synthesize(RecipeOf(sound), Rate);
        // More than 480 samples, or 10 ms. The check also stops the test before the peak of an
        // empty sound is taken.
        ASSERT_GT(samples.size(), static_cast<std::size_t>(Rate / 100));
        const float loudest = Loudest(samples, 0, samples.size());
        EXPECT_GT(loudest, 0.2f);
        EXPECT_LE(loudest, 1.0f);
        for (const float sample : samples) {
            // Checked sample by sample because a NaN compares false with everything and so may not
            // show up in a peak value. The assertion stops at the first bad sample instead of
            // reporting thousands.
            ASSERT_TRUE(std::isfinite(sample));
        }
        // Exact equality of floats is intended: a second synthesis must give the same bits, so the
        // recipe can't depend on leftover state or an unseeded random source.
        EXPECT_EQ(samples, Engine::Audio::Synthesize(RecipeOf(sound), Rate));
    }
}

// A whole fight of the real game, played by the scripted player as in a headless run, with what
// it sounds like taken down by game time beside its trace.
class FightSoundTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's preferences.
    // Leftovers of an earlier process with the same id are removed, so the settings start from
    // their defaults.
    void SetUp() override {
        _data = std::filesystem::temp_directory_path() /
                ("boxing-fight-sound-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_data);
        Engine::PlayerPrefs::SetDataDirectory(_data);
    }
    void TearDown() override {
        // Closed before the folder is removed, so the store isn't still using files that are being
        // deleted.
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(_data);
    }

    // Plays one fight; returns the trace's lines.
    std::vector<std::string> PlayFight(const std::function<void(int frame)>& beforeFrame = {}) {
        // Local to this call, so the world and its sound output are gone on return. What the tests
        // read afterwards lives in the fixture: the trace text is copied into lines, and the
        // recording is held by a shared pointer.
        Engine::World world;
        options.trace = true;
        Host::UseFixedStep(world, Host::OffscreenScreen(options));
        // Attached before the game is registered and the scene loaded, so the recording begins
        // with the first frame and sample positions can be worked out from frame numbers.
        world.Service<Engine::Audio::Sounds>().Attach(
            std::make_unique<RecordingSoundOutput>(heard, Rate));
        Host::RegisterGame(world, options, trace);
        world.LoadScene(0);
        Host::ScriptedPlayer player(options.moves);
        // Counts from 1 to agree with LoudestAfter. The limit of 60 * 120 frames, two minutes of
        // game time, ends a fight that never reaches its results.
        for (int frame = 1; frame < 60 * 120 && player.ResultsSeen() == 0; ++frame) {
            if (beforeFrame) {
                beforeFrame(frame);
            }
            player.BeforeFrame(world);
            world.Step(static_cast<float>(FrameSeconds));
        }
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(trace, line)) {
            lines.push_back(line);
        }
        return lines;
    }

    // The frames of the trace's events that hold `text`.
    static std::vector<int> FramesOf(const std::vector<std::string>& lines,
                                     const std::string& text) {
        // A line that holds the text but no frame number is skipped. Two matching events in one
        // frame give that frame twice, so the size of the result counts events, not frames.
        std::vector<int> frames;
        const std::regex frame("\"frame\":([0-9]+)");
        for (const std::string& line : lines) {
            std::smatch match;
            if (line.find(text) != std::string::npos && std::regex_search(line, match, frame)) {
                frames.push_back(std::stoi(match[1]));
            }
        }
        return frames;
    }

    // The loudest sample of the `seconds` after the start of frame `frame` (1 the first).
    float LoudestAfter(int frame, double seconds) const {
        // Frame 200 starts at sample 199 * 800 = 159200. Rounding matters because 1/60 is inexact
        // and truncation could land one sample early. The frame must be at least 1, as a negative
        // start can't be held by the unsigned type.
        const auto from = static_cast<std::size_t>(std::llround((frame - 1) * FrameSeconds * Rate));
        return Loudest(heard->samples, from, static_cast<std::size_t>(seconds * Rate));
    }

    Host::Options options;
    std::stringstream trace;
    std::shared_ptr<RecordingSoundOutput::Heard> heard =
        std::make_shared<RecordingSoundOutput::Heard>();

private:
    std::filesystem::path _data;
};

TEST_F(FightSoundTest, EveryPunchAndEveryRoundsBellIsHeardInItsFrame) {
    const std::vector<std::string> lines = PlayFight();
    const std::vector<int> punches = FramesOf(lines, "\"event\":\"punch\"");
    const std::vector<int> bells = FramesOf(lines, "\"phase\":\"RoundStart\"");
    // Five rounds with two punches each would make ten; nine fits a fight that ends on the first
    // punch of round five.
    ASSERT_EQ(punches.size(), 9u);
    ASSERT_EQ(bells.size(), 5u);
    for (const int frame : punches) {
        SCOPED_TRACE("punch in frame " + std::to_string(frame));
        // Quiet just before: no bell rings this close to a punch.
        EXPECT_LT(LoudestAfter(frame - 6, 5 * FrameSeconds), 0.01f);
        EXPECT_GT(LoudestAfter(frame, 0.03), 0.3f);
    }
    for (const int frame : bells) {
        SCOPED_TRACE("bell in frame " + std::to_string(frame));
        // For a bell in frame 100 this covers frames 94 to 98. Frame 99 is left out of the quiet
        // stretch.
        EXPECT_LT(LoudestAfter(frame - 6, 5 * FrameSeconds), 0.01f);
        EXPECT_GT(LoudestAfter(frame, 0.05), 0.3f);
    }
}

TEST_F(FightSoundTest, WithSoundOffTheFightIsSilent) {
    BaseModule::Tools::Storage::SetSoundsEnabled(false);
    PlayFight();
    // More than 20 seconds must have been recorded, otherwise silence would also be the result of
    // a fight that did not run or an output that got no samples.
    ASSERT_GT(heard->samples.size(), static_cast<std::size_t>(Rate * 20));
    EXPECT_EQ(Loudest(heard->samples, 0, heard->samples.size()), 0.0f);
}

TEST_F(FightSoundTest, SwitchedOffMidFightItFallsSilentAtOnce) {
    constexpr int SwitchFrame = 200;
    // The callback runs before the world's step, so the setting is already off when frame 200 is
    // simulated.
    const std::vector<std::string> lines = PlayFight([](int frame) {
        if (frame == SwitchFrame) {
            BaseModule::Tools::Storage::SetSoundsEnabled(false);
        }
    });
    const std::vector<int> punches = FramesOf(lines, "\"event\":\"punch\"");
    ASSERT_FALSE(punches.empty());
    // The first hit rings on past the switch; it is cut off there, and dropped from the device.
    ASSERT_LT(punches.front(), SwitchFrame);
    // Together with the check above this puts the first punch in frames 189 to 199, close enough
    // to the switch for its sound to be still ringing. If the fight's timing changes, the switch
    // frame has to move with it.
    ASSERT_GT(punches.front() + 12, SwitchFrame);
    EXPECT_GT(LoudestAfter(punches.front(), 0.03), 0.3f);
    // Exactly zero from the first sample of the switch frame, so a fade-out would fail.
    EXPECT_EQ(LoudestAfter(SwitchFrame, 60.0), 0.0f);
    EXPECT_EQ(heard->drops, 1);
}

}  // namespace
