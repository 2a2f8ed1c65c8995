/*
 * Records the input of a scripted run, reads the recording back and replays it into a fresh world,
 * comparing what both worlds see before each step. ReadRecording is the link: it turns the text
 * into frames for InputReplay, or into an error and no frames. The other tests call it alone, on
 * faulty lines, on a well-formed text with awkward line ends, and on the seed files kept for the
 * fuzzer. The comparison works only if both loops take their snapshot at the same point, with the
 * frame's input in place and the world not yet stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/InputRecorder.h"
#include "app/InputRecording.h"
#include "app/InputReplay.h"
#include "platform/core/World.h"
#include "platform/ui/PointerScript.h"
#include "platform/ui/Screen.h"

namespace Host {
namespace {

// What a frame's step sees of the input, to hold a replay against the run it was recorded from.
std::string Snapshot(Engine::World& world, int focusChanges) {
    const Engine::Input& input = world.GetInput();
    std::ostringstream text;
    const auto& screen = world.Service<Engine::UI::Screen>();
    text << screen.Width() << "x" << screen.Height() << " focus " << focusChanges << " keys";
    // Escape and S are pressed during the recorded run and R is not, so a replay that pressed a
    // wrong key would show up too.
    for (const Engine::Key key : {Engine::Key::Escape, Engine::Key::S, Engine::Key::R}) {
        text << input.GetKeyDown(key);
    }
    // The stream's default six significant digits are just enough for the test's finest
    // coordinate, 310.125; a smaller difference would be rounded away here.
    text << " mouse " << input.GetMouseButtonDown(0) << input.GetMouseButton(0)
         << input.GetMouseButtonUp(0) << " " << input.MousePosition().x << ","
         << input.MousePosition().y;
    // Text is added only for touches present in this frame, so a missing or extra finger changes
    // the snapshot as surely as a wrong position does.
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
        const Engine::Touch& touch = input.GetTouch(i);
        text << " touch " << touch.fingerId << ":" << static_cast<int>(touch.phase) << "@"
             << touch.position.x << "," << touch.position.y;
    }
    return text.str();
}

// A run's worth of input of every kind: clicks and a drag of the mouse, two fingers at once,
// keys, focus lost and regained, a resize, and frames of uneven length.
TEST(InputRecordingTest, AReplayFeedsEachFrameWhatTheRecordedRunGot) {
    std::ostringstream recording;
    std::vector<std::string> recorded;
    std::vector<float> durations;
    {
        // The inner scope destroys the recorder and its world before the recording is read, so
        // nothing of the first run is still alive during the replay.
        Engine::World world;
        int focusChanges = 0;
        world.onApplicationFocus.Subscribe([&](bool) { ++focusChanges; });
        // Declared after the world it was given, so it is destroyed before that world.
        InputRecorder recorder(world, recording);
        Engine::UI::PointerScript mouse;
        Engine::UI::PointerScript finger(Engine::UI::PointerDevice::Touch, 4);
        mouse.Click({100.5f, 200.25f});
        mouse.Drag({10, 10}, {50, 70}, 3);
        finger.Press({300, 400});
        finger.Wait(2);
        finger.MoveTo({310.125f, 390});
        finger.Release({310.125f, 390});
        // Both scripts are fed in every frame, so mouse and finger input can fall in the same
        // frame and must be told apart in the recording.
        for (int frame = 0; frame < 12; ++frame) {
            mouse.FeedFrame(world.GetInput());
            finger.FeedFrame(world.GetInput());
            if (frame == 3) {
                world.GetInput().PressKey(Engine::Key::Escape);
                world.SetApplicationFocus(false);
                world.SetApplicationFocus(true);
            }
            if (frame == 5) {
                world.Service<Engine::UI::Screen>().SetSize(450, 800);
                world.GetInput().PressKey(Engine::Key::S);
            }
            // Frames 0, 3, 6 and 9 last 0.05 s; each other one has a length of its own, such as
            // 1/60 + 0.0004 s for frame 4. A replay that repeated, swapped or averaged durations
            // would therefore be caught.
            const float duration =
                frame % 3 == 0 ? 0.05f : 1.0f / 60.0f + static_cast<float>(frame) * 1e-4f;
            // Taken once all of this frame's input is in and before the step, which is the moment
            // the replay loop can match after its own BeforeStep.
            recorded.push_back(Snapshot(world, focusChanges));
            durations.push_back(duration);
            recorder.BeforeStep(duration);
            world.Step(duration);
        }
    }

    const RecordingReadResult read = ReadRecording(recording.str(), "run.jsonl");
    ASSERT_EQ(read.error, "");
    // The loop below indexes by the recorded count, so a differing number of frames has to stop
    // the test here.
    ASSERT_EQ(read.frames.size(), recorded.size());
    Engine::World world;
    int focusChanges = 0;
    world.onApplicationFocus.Subscribe([&](bool) { ++focusChanges; });
    InputReplay replay(read.frames);
    for (std::size_t frame = 0; frame < recorded.size(); ++frame) {
        // Together with the check after the loop this pins the length: the replay may neither run
        // out early nor have frames left over.
        ASSERT_FALSE(replay.Done());
        const float duration = replay.BeforeStep(world);
        // Exact float equality is meant: a duration must survive being written as text and read
        // back without losing a bit.
        EXPECT_EQ(duration, durations[frame]) << "frame " << frame + 1;
        EXPECT_EQ(Snapshot(world, focusChanges), recorded[frame]) << "frame " << frame + 1;
        world.Step(duration);
    }
    EXPECT_TRUE(replay.Done());
}

struct BadRecordingCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    const char* text;
    // Only the start of the expected message. "run.jsonl:1: " alone pins the file and line and
    // leaves the rest of the wording free.
    const char* error;
};

class BadRecordingTest : public ::testing::TestWithParam<BadRecordingCase> {};

TEST_P(BadRecordingTest, IsRefusedNamingTheFileAndLine) {
    const RecordingReadResult read = ReadRecording(GetParam().text, "run.jsonl");
    // One fault discards the whole recording: in EmptyLine the first line is a complete frame, yet
    // no frame may be returned.
    EXPECT_TRUE(read.frames.empty());
    EXPECT_EQ(read.error.substr(0, std::string(GetParam().error).size()), GetParam().error)
        << read.error;
}

constexpr const char* OneFrame = "{\"frame\":1,\"event\":\"frame\",\"delta_time\":0.5}\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, BadRecordingTest,
    ::testing::Values(
        BadRecordingCase{"NotJson", "{\"frame\":1,\"event\":\"frame\",\"delta_ti", "run.jsonl:1: "},
        BadRecordingCase{"NotAnObject", "[1,2]\n", "run.jsonl:1: each line must be one JSON"},
        BadRecordingCase{"EmptyLine", "{\"frame\":1,\"event\":\"frame\",\"delta_time\":0.5}\n\n",
                         "run.jsonl:2: an empty line"},
        BadRecordingCase{"Empty", "", "run.jsonl: holds no frame"},
        BadRecordingCase{"OnlyBlankLines", "\n\r\n\n", "run.jsonl: holds no frame"},
        BadRecordingCase{"CutShort", "{\"frame\":1,\"event\":\"focus\",\"focused\":true}\n",
                         "run.jsonl:1: frame 1 is cut short"},
        BadRecordingCase{"UnknownEvent", "{\"frame\":1,\"event\":\"jump\"}\n",
                         "run.jsonl:1: unknown event \"jump\""},
        BadRecordingCase{"UnknownKey", "{\"frame\":1,\"event\":\"key_down\",\"key\":\"Q\"}\n",
                         "run.jsonl:1: \"key\" must be"},
        BadRecordingCase{"FrameBackwards",
                         "{\"frame\":2,\"event\":\"frame\",\"delta_time\":0.5}\n"
                         "{\"frame\":2,\"event\":\"frame\",\"delta_time\":0.5}\n",
                         "run.jsonl:2: frame 2 comes after frame 2"},
        BadRecordingCase{"FrameNotEnded",
                         "{\"frame\":1,\"event\":\"focus\",\"focused\":true}\n"
                         "{\"frame\":2,\"event\":\"frame\",\"delta_time\":0.5}\n",
                         "run.jsonl:2: frame 1 has no \"frame\" line"},
        BadRecordingCase{"NegativeDuration",
                         "{\"frame\":1,\"event\":\"frame\",\"delta_time\":-1}\n",
                         "run.jsonl:1: \"delta_time\" must be a number"},
        BadRecordingCase{
            "FractionalPointer",
            "{\"frame\":1,\"event\":\"pointer_down\",\"pointer\":1.5,\"x\":0,\"y\":0}\n",
            "run.jsonl:1: \"pointer\" must be a whole number"},
        BadRecordingCase{
            "PositionFarOff",
            "{\"frame\":1,\"event\":\"pointer_up\",\"pointer\":-1,\"x\":1e300,\"y\":0}\n",
            "run.jsonl:1: \"x\" must be a number"},
        BadRecordingCase{"NoScreenHeight", "{\"frame\":1,\"event\":\"screen\",\"width\":5}\n",
                         "run.jsonl:1: \"height\" must be"},
        BadRecordingCase{"ScreenTooTall",
                         "{\"frame\":1,\"event\":\"screen\",\"width\":720,\"height\":11000}\n"
                         "{\"frame\":1,\"event\":\"frame\",\"delta_time\":0.5}\n",
                         "run.jsonl:1: a screen of 720x11000 pixels is larger than 8192 a side"},
        BadRecordingCase{"ScreenTooWide",
                         "{\"frame\":1,\"event\":\"screen\",\"width\":8193,\"height\":720}\n"
                         "{\"frame\":1,\"event\":\"frame\",\"delta_time\":0.5}\n",
                         "run.jsonl:1: a screen of 8193x720 pixels is larger than 8192 a side"},
        BadRecordingCase{"ScreenOfNoWidth",
                         "{\"frame\":1,\"event\":\"screen\",\"width\":0,\"height\":720}\n",
                         "run.jsonl:1: a screen of 0x720 pixels is smaller than 1 a side"},
        BadRecordingCase{"ScreenOfNegativeHeight",
                         "{\"frame\":1,\"event\":\"screen\",\"width\":720,\"height\":-4}\n",
                         "run.jsonl:1: a screen of 720x-4 pixels is smaller than 1 a side"},
        BadRecordingCase{"UnknownPointerField",
                         "{\"frame\":1,\"event\":\"frame\",\"delta_time\":0.5}\n"
                         "{\"frame\":2,\"event\":\"focus\",\"focused\":true}\n"
                         "{\"frame\":2,\"event\":\"pointer_down\",\"pointer\":-1,\"x\":0,\"y\":0,"
                         "\"presure\":1}\n"
                         "{\"frame\":2,\"event\":\"frame\",\"delta_time\":0.5}\n",
                         "run.jsonl:3: unknown field \"presure\""},
        // A field of another event is as unknown as a misspelt one.
        BadRecordingCase{"FieldOfAnotherEvent",
                         "{\"frame\":1,\"event\":\"frame\",\"delta_time\":0.5,\"x\":3}\n",
                         "run.jsonl:1: unknown field \"x\""},
        BadRecordingCase{"SecondLineBroken",
                         "{\"frame\":1,\"event\":\"frame\",\"delta_time\":0.5}\nX",
                         "run.jsonl:2: "}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(InputRecordingTest, AWellFormedFileReadsWhole) {
    // Three lines with three endings: a plain line feed, a carriage return with line feed, and
    // none at the end of the text. The frame numbers jump from 1 to 3, since they must rise but
    // need not be consecutive.
    const std::string text = std::string(OneFrame) +
                             "{\"frame\":3,\"event\":\"screen\",\"width\":720,\"height\":1280}\r\n"
                             "{\"frame\":3,\"event\":\"frame\",\"delta_time\":0.016666668}";
    const RecordingReadResult read = ReadRecording(text, "run.jsonl");
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.frames[1].frame, 3);
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(read.frames[1].screen, (std::pair{720, 1280}));
    // 0.016666668 is a rounded decimal, but the float nearest to it is exactly 1.0f / 60.0f, so
    // plain equality holds.
    EXPECT_EQ(read.frames[1].deltaTime, 1.0f / 60.0f);
}

// The fuzzer's seeds are recordings as the recorder writes them (and one cut short): each must
// read as it always did.
TEST(InputRecordingTest, TheFuzzSeedsReadAsBefore) {
    const std::filesystem::path seeds =
        std::filesystem::path(BOXING_SOURCE_DIR) / "fuzz/corpus/recording";
    struct Seed {
        const char* name;
        const char* error;
    };
    for (const Seed& seed : {Seed{"keys_crlf.jsonl", ""}, Seed{"touches.jsonl", ""},
                             Seed{"cut_short.jsonl", ":2: "}}) {
        // Binary mode keeps carriage returns as they are in the file on platforms that would
        // otherwise translate line ends.
        std::ifstream file(seeds / seed.name, std::ios::binary);
        // A seed that cannot be opened stops the test here, rather than being read as an empty
        // recording.
        ASSERT_TRUE(file) << seed.name;
        std::ostringstream text;
        text << file.rdbuf();
        const RecordingReadResult read = ReadRecording(text.str(), "");
        EXPECT_EQ(read.error.substr(0, std::string(seed.error).size()), seed.error)
            << seed.name << ": " << read.error;
        // Frames must be present exactly when no error is expected, which separates the seeds that
        // read whole from the one that is refused.
        EXPECT_EQ(read.frames.empty(), *seed.error != '\0') << seed.name;
    }
}

}  // namespace
}  // namespace Host
