#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/InputReplay.h"
#include "support/SpawnedProgram.h"

// How a run of the game ends when the world around it cuts it short: a signal from a wrapper or a
// person, a reader of its trace that goes away, a limit on the size of its files.
namespace {

using namespace std::chrono_literals;
using Testing::SpawnedProgram;

class RunEndingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder = std::filesystem::temp_directory_path() /
                 ("boxing-ending-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // `arguments` may name files in the test's folder as {folder}.
    SpawnedProgram::Settings Boxing(std::string arguments) const {
        for (std::size_t at = arguments.find("{folder}"); at != std::string::npos;
             at = arguments.find("{folder}")) {
            arguments.replace(at, 8, folder.string());
        }
        SpawnedProgram::Settings settings;
        settings.arguments = {std::string(BOXING_BINARY_DIR) + "/src/app/boxing"};
        for (std::size_t start = 0; start < arguments.size();) {
            const std::size_t end = std::min(arguments.find(' ', start), arguments.size());
            if (end > start) {
                settings.arguments.push_back(arguments.substr(start, end - start));
            }
            start = end + 1;
        }
        settings.arguments.push_back("--data-dir");
        settings.arguments.push_back((folder / "data").string());
        return settings;
    }

    std::string Read(const std::filesystem::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A writer's temporary (".name.XXXXXX") or anything else half made that was left behind.
    std::vector<std::string> HiddenFilesLeft() const {
        std::vector<std::string> hidden;
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            if (entry.path().filename().string().starts_with(".")) {
                hidden.push_back(entry.path().string());
            }
        }
        return hidden;
    }

    std::filesystem::path folder;
};

struct StopCase {
    const char* name;
    const char* arguments;
    int signal;
    // Drawn in a window: needs a display of its own.
    bool window = false;
};

class StopSignalTest : public RunEndingTest, public ::testing::WithParamInterface<StopCase> {
protected:
    // A display for the window, from Xvfb where it is installed.
    std::unique_ptr<SpawnedProgram> StartDisplay(std::string& display) {
        constexpr const char* Xvfb = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(Xvfb)) {
            return nullptr;
        }
        SpawnedProgram::Settings settings;
        settings.arguments = {Xvfb,  "-displayfd", "1", "-nolisten",
                              "tcp", "-screen",    "0", "800x1400x24"};
        auto server = std::make_unique<SpawnedProgram>(settings);
        if (const auto number = server->ReadLine(30s)) {
            display = ":" + *number;
            return server;
        }
        return nullptr;
    }

    // A recording long enough to be playing still when the signal comes: the first screen, then
    // frames with no input.
    void WriteLongRecording() const {
        std::ofstream out(folder / "long.jsonl");
        out << "{\"frame\":1,\"event\":\"screen\",\"width\":720,\"height\":1280}\n";
        for (int frame = 1; frame <= 300000; ++frame) {
            out << "{\"frame\":" << frame << ",\"event\":\"frame\",\"delta_time\":0.016666668}\n";
        }
    }
};

// Stopped mid-run, every kind of run ends at once as the signal ends a program (a shell sees 128
// + its number), with its recording ending on a whole frame and no picture of the unfinished run.
TEST_P(StopSignalTest, ARunEndsAsTheSignalWouldWithItsRecordingWholeAndNoPicture) {
    SpawnedProgram::Settings settings =
        Boxing(std::string(GetParam().arguments) + " --trace --reset --record {folder}/rec.jsonl");
    std::unique_ptr<SpawnedProgram> display;
    if (GetParam().window) {
        std::string name;
        display = StartDisplay(name);
        if (!display) {
            GTEST_SKIP() << "no Xvfb to open a window on";
        }
        settings.environment.push_back("DISPLAY=" + name);
    }
    WriteLongRecording();
    SpawnedProgram run(settings);
    // Into its frames, past the scene's load.
    for (std::optional<std::string> line = run.ReadLine(60s);
         !line || line->find("\"frame\":0,") != std::string::npos; line = run.ReadLine(60s)) {
        ASSERT_TRUE(line.has_value()) << "the run began: " << run.Errors();
    }
    run.Signal(GetParam().signal);
    EXPECT_EQ(run.WaitForEnd(10s), "signal " + std::to_string(GetParam().signal)) << run.Errors();
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
    const Host::RecordingReadResult recording = Host::LoadRecording(folder / "rec.jsonl");
    EXPECT_EQ(recording.error, "");
    EXPECT_FALSE(recording.frames.empty());
    EXPECT_EQ(HiddenFilesLeft(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Runs, StopSignalTest,
    ::testing::Values(StopCase{"HeadlessTerminated", "--headless --fights 1000000", SIGTERM},
                      StopCase{"HeadlessInterrupted", "--headless --fights 1000000", SIGINT},
                      StopCase{"ScreenshotTerminated",
                               "--screenshot {folder}/shot.png --frames 100000000", SIGTERM},
                      StopCase{"ScreenshotInterrupted",
                               "--screenshot {folder}/shot.png --frames 100000000", SIGINT},
                      StopCase{"ReplayTerminated", "--headless --replay {folder}/long.jsonl",
                               SIGTERM},
                      StopCase{"WindowTerminated", "", SIGTERM, true},
                      StopCase{"WindowInterrupted", "", SIGINT, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// `boxing --headless --trace | head -1`: the trace that can no longer be written is an error of
// the run, as a full disk is, not a death by SIGPIPE.
TEST_F(RunEndingTest, AReaderThatLeavesTheTraceIsAWriteError) {
    SpawnedProgram run(Boxing("--headless --trace --reset"));
    ASSERT_TRUE(run.ReadLine(60s).has_value()) << run.Errors();
    run.CloseOutput();
    EXPECT_EQ(run.WaitForEnd(60s), "exit 1") << run.Errors();
    EXPECT_NE(run.Errors().find("boxing: the trace could not be written in full"),
              std::string::npos)
        << run.Errors();
}

struct PrintedCase {
    const char* name;
    const char* arguments;
};

class PrintedOutputTest : public RunEndingTest,
                          public ::testing::WithParamInterface<PrintedCase> {};

// What a run prints as its result is its result: printed onto a full disk it is a failed run, not
// an empty file and exit 0. These print before the log starts (a scene dump, which comes after,
// is with the other writers in BrokenAssetRunTest).
TEST_P(PrintedOutputTest, OutputThatCannotBeWrittenFailsTheRun) {
    SpawnedProgram::Settings settings = Boxing(GetParam().arguments);
    settings.output = "/dev/full";
    SpawnedProgram run(settings);
    EXPECT_EQ(run.WaitForEnd(60s), "exit 1") << run.Errors();
    EXPECT_NE(run.Errors().find("boxing: standard output could not be written in full"),
              std::string::npos)
        << run.Errors();
}

INSTANTIATE_TEST_SUITE_P(Printers, PrintedOutputTest,
                         ::testing::Values(PrintedCase{"Usage", "--help"},
                                           PrintedCase{"Version", "--version"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct WriteLimitCase {
    const char* name;
    const char* arguments;
    rlim_t fileSizeLimit;
    const char* ending;
    // What its error output says, {folder} for the test's folder.
    const char* says;
    // A file that must not be there afterwards (in the test's folder), or "".
    const char* absent;
    // A file that must end with a whole line, or "".
    const char* wholeLines;
    // A recording that must replay, or "".
    const char* replayable;
};

class WriteLimitTest : public RunEndingTest,
                       public ::testing::WithParamInterface<WriteLimitCase> {};

// The file-size limit stops a write part way as a full disk does, and is treated as one: the
// writer's error, never a death by SIGXFSZ with half a file and a temporary left behind.
TEST_P(WriteLimitTest, ALimitOnFileSizesIsAWriteErrorThatLeavesNothingPartial) {
    const WriteLimitCase& c = GetParam();
    SpawnedProgram::Settings settings = Boxing(c.arguments);
    settings.fileSizeLimit = c.fileSizeLimit;
    settings.output = folder / "trace.jsonl";
    SpawnedProgram run(settings);
    EXPECT_EQ(run.WaitForEnd(120s), c.ending) << run.Errors();
    std::string says = c.says;
    if (const std::size_t at = says.find("{folder}"); at != std::string::npos) {
        says.replace(at, 8, folder.string());
    }
    EXPECT_NE(run.Errors().find(says), std::string::npos) << run.Errors();
    if (*c.absent != '\0') {
        EXPECT_FALSE(std::filesystem::exists(folder / c.absent)) << c.absent;
    }
    if (*c.wholeLines != '\0') {
        const std::string text = Read(folder / c.wholeLines);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n')
            << text.substr(text.size() - std::min<std::size_t>(80, text.size()));
    }
    if (*c.replayable != '\0') {
        EXPECT_EQ(Host::LoadRecording(folder / c.replayable).error, "");
    }
    EXPECT_EQ(HiddenFilesLeft(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WriteLimitTest,
    ::testing::Values(
        WriteLimitCase{"Recording", "--headless --reset --record {folder}/rec.jsonl", 4096,
                       "exit 1",
                       "boxing: '{folder}/rec.jsonl': could not be written (File too large)", "",
                       "rec.jsonl", "rec.jsonl"},
        WriteLimitCase{"RecordingWithoutAWholeFrame",
                       "--headless --reset --record {folder}/rec.jsonl", 40, "exit 1",
                       "rec.jsonl': could not be written (File too large)", "rec.jsonl", "", ""},
        WriteLimitCase{"Trace", "--headless --reset --trace", 2048, "exit 1",
                       "boxing: the trace could not be written in full", "", "trace.jsonl", ""},
        WriteLimitCase{"Screenshot", "--screenshot {folder}/shot.png --frames 2 --reset", 4096,
                       "exit 1", "shot.png': could not be written (File too large)", "shot.png", "",
                       ""},
        WriteLimitCase{"Preferences", "--headless --reset", 1, "exit 0",
                       "preferences are kept in memory only", "data/prefs.db", "", ""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
