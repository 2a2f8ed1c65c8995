/*
 * Starts the built boxing program through a shell and checks what it leaves behind: its exit code,
 * its standard output split into lines, its standard error and the files in its folder. Boxing()
 * builds the command, waits for the run to end and fills a RunResult; Events() and Has() then pick
 * out JSON trace lines by plain text search, so the checks depend on the exact spelling and key
 * order of the trace. Runs within one test share a data folder, so a run that needs fresh
 * preferences has to pass --reset. The parameterized suites reuse the same fixture with tables of
 * command lines.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BuildId.h"
#include "app/InputReplay.h"
#include "platform/core/QuotedText.h"
#include "platform/prefs/PlayerPrefs.h"
#include "statistics/Statistic.h"

// The game as a process: `boxing --headless --trace`, its exit code and its trace.
namespace {

struct RunResult {
    // Stays -1 when the process did not end by exiting, for example when a signal killed it, so it
    // cannot be mistaken for a real exit code.
    int exitCode = -1;
    // Standard output in order, without the newlines; text after the last newline is not added.
    std::vector<std::string> lines;
    std::string stderrText;
};

// Gives each test a folder of its own, with the game's data one level down, so that captured
// errors, recordings and screenshots lie beside the data folder and not in it.
class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps the same test apart when two test processes run at once.
        _folder = std::filesystem::temp_directory_path() /
                  ("boxing-run-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by a run that never reached TearDown is
        // cleared first.
        std::filesystem::remove_all(_folder);
        // The parents are made too: the name of a parameterized test holds a slash, as in
        // ARecordingReplaysHeadlessToTheSameTrace/Headless, which adds a folder level.
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    // `shell` runs first in the same shell, to set limits on the run.
    RunResult Boxing(const std::string& arguments, const std::string& shell = "") const {
        const std::filesystem::path errors = _folder / "stderr.txt";
        // The arguments go in as they are, so a test can add shell syntax such as >/dev/full but
        // must quote its own paths. `shell` stands directly before the program: it can be whole
        // commands, each ended by a semicolon, or variable assignments that hold for this one
        // command.
        const std::string command = shell + std::string(BOXING_BINARY_DIR) + "/src/app/boxing " +
                                    arguments + " --data-dir '" + DataFolder().string() + "' 2>'" +
                                    errors.string() + "'";
        RunResult run;
        // With pclose as its deleter the pipe is closed even if an exception leaves the function
        // early.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
        std::array<char, 4096> buffer{};
        std::string line;
        // fgets hands over at most 4095 characters here, so a longer line comes in pieces: one of
        // 5000 arrives as 4095, then 905 with the newline, and is stored only then. Reading to the
        // end also keeps the game from blocking on a full pipe.
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) {
            line += buffer.data();
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                run.lines.push_back(line);
                line.clear();
            }
        }
        // release() gives the pipe up so that the deleter does not close it a second time; pclose
        // waits for the shell to end and returns its wait status.
        const int status = pclose(pipe.release());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Read only now, when the run is over and its error output is complete.
        if (FILE* file = std::fopen(errors.c_str(), "r")) {
            while (fgets(buffer.data(), static_cast<int>(buffer.size()), file) != nullptr) {
                run.stderrText += buffer.data();
            }
            std::fclose(file);
        }
        return run;
    }

    // Keeps the order of the trace. The closing quote is part of the search, so asking for
    // "window" does not also return the "window_closed" lines.
    static std::vector<std::string> Events(const RunResult& run, const std::string& event) {
        std::vector<std::string> found;
        for (const std::string& line : run.lines) {
            if (line.find("\"event\":\"" + event + "\"") != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    static bool Has(const std::string& line, const std::string& text) {
        return line.find(text) != std::string::npos;
    }
    std::filesystem::path DataFolder() const { return _folder / "data"; }
    // The run's log lines, as the player's log file in the data folder keeps them.
    std::string LogFileText() const {
        // A missing file reads as an empty string, just like an empty log.
        std::ifstream in(DataFolder() / "boxing.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path Folder() const { return _folder; }
    // The arguments with "{folder}" standing for this test's folder.
    std::string InFolder(std::string arguments) const {
        // Only the first {folder} is replaced, and 8 is its length. The quotes cover just the
        // folder: {folder}/shot.png becomes '/tmp/x'/shot.png, which the shell joins into one
        // word.
        if (const std::size_t folder = arguments.find("{folder}"); folder != std::string::npos) {
            arguments.replace(folder, 8, "'" + _folder.string() + "'");
        }
        return arguments;
    }

private:
    std::filesystem::path _folder;
};

TEST_F(HeadlessRunTest, AFightThePlayerWins) {
    const RunResult run = Boxing("--headless --trace --reset");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ASSERT_FALSE(run.lines.empty());
    for (const std::string& line : run.lines) {
        // The frame and time keys are required on each line, whatever the event.
        EXPECT_TRUE(line.front() == '{' && line.back() == '}' && Has(line, "\"frame\":") &&
                    Has(line, "\"time\":"))
            << line;
    }
    EXPECT_TRUE(Has(run.lines.front(), "{\"event\":\"scene_loaded\",\"index\":0,"));
    const auto windows = Events(run, "window");
    // An ASSERT, because the indexes below need all three windows to be there. Each stack lists
    // the open window ids from the bottom up, the new window last.
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_TRUE(Has(windows[0], "\"id\":0,\"name\":\"License\",\"stack\":[0],"));
    EXPECT_TRUE(Has(windows[1], "\"id\":1,\"name\":\"Game\",\"stack\":[0,1],"));
    EXPECT_TRUE(Has(windows[2], "\"id\":2,\"name\":\"FightResult\",\"stack\":[0,1,2],"));
    // The fight screen opens, and its opening starts the fight.
    const auto position = [&](const std::string& text) {
        // A text that is not found gives end(), which compares after every line. A missing
        // fight_start would therefore pass the comparison below, but the at(0) that follows it
        // throws and fails the test.
        return std::find_if(run.lines.begin(), run.lines.end(),
                            [&](const std::string& line) { return Has(line, text); });
    };
    EXPECT_LT(position("\"name\":\"Game\""), position("\"event\":\"fight_start\""));
    EXPECT_TRUE(
        Has(Events(run, "fight_start").at(0),
            "\"player\":{\"health\":100,\"damage\":20},\"enemy\":{\"health\":100,\"damage\":15}"));
    EXPECT_TRUE(Has(Events(run, "phase").at(0), "\"phase\":\"RoundStart\",\"round\":1"));
    // groin/head: every punch of the player hits, every punch of the opponent is blocked.
    const auto damage = Events(run, "damage");
    // The enemy starts at 100 and loses 20 a hit: 80, 60, 40, 20, 0. That makes exactly five
    // damage events, and none for the player, whose blocked punches cost nothing.
    ASSERT_EQ(damage.size(), 5u);
    EXPECT_TRUE(Has(damage[0], "\"defender\":\"enemy\",\"damage\":20,\"health\":80"));
    EXPECT_TRUE(Has(damage[4], "\"defender\":\"enemy\",\"damage\":20,\"health\":0"));
    for (const std::string& punch : Events(run, "punch")) {
        EXPECT_TRUE(Has(punch, "\"defender\":\"enemy\",\"result\":\"Hit\"") ||
                    Has(punch, "\"defender\":\"player\",\"result\":\"Block\""))
            << punch;
    }
    EXPECT_TRUE(Has(Events(run, "fight_finished").at(0), "\"win\":true"));
    EXPECT_TRUE(Has(Events(run, "result").at(0), "\"win\":true"));
}

TEST_F(HeadlessRunTest, SceneZeroStartsTheTrackerAndFacebookAndTheFirstFrameCountsAVisit) {
    const RunResult run = Boxing("--headless --trace --reset");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto analytics = Events(run, "analytics");
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_TRUE(
        Has(analytics[0], "\"network\":\"ZelTracker\",\"call\":\"Initialize\",\"args\":[],"))
        << analytics[0];
    EXPECT_TRUE(
        Has(analytics[1], "\"network\":\"Facebook\",\"call\":\"Init\",\"args\":[null,null,null],"))
        << analytics[1];
    // Finds the places of both lines in the whole trace: Facebook, the later of the two calls,
    // must still come before the first window opens.
    EXPECT_LT(std::find(run.lines.begin(), run.lines.end(), analytics[1]),
              std::find(run.lines.begin(), run.lines.end(), Events(run, "window").at(0)));

    // No AppsFlyer handler is asked for, so the visit reaches no network, but it is counted.
    Engine::PlayerPrefs::SetDataDirectory(DataFolder());
    // The test process opens the store itself, which works because Boxing() returns only after the
    // game has ended.
    ASSERT_TRUE(Engine::PlayerPrefs::HasKey("fs_visit"));
    const std::int32_t visit = Engine::PlayerPrefs::GetInt("fs_visit");
    // Closed before TearDown deletes the folder that holds the store.
    Engine::PlayerPrefs::Close();
    // The stored value is a Unix time in seconds, so ten minutes of slack cover a slow run between
    // the visit and this check.
    EXPECT_NEAR(visit, Statistics::Statistic::GetUnixSeconds(), 600);
}

TEST_F(HeadlessRunTest, AFightThePlayerLosesThenTheNextGoesStraightToTheFight) {
    const RunResult run = Boxing("--headless --trace --reset --fights 2 --moves head/chest");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto results = Events(run, "result");
    ASSERT_EQ(results.size(), 2u);
    for (const std::string& result : results) {
        EXPECT_TRUE(Has(result, "\"win\":false"));
    }
    // One load at the start and one more for the second fight.
    EXPECT_EQ(Events(run, "scene_loaded").size(), 2u);
    // The reloaded scene's dispatcher removes itself: the networks are started once.
    EXPECT_EQ(Events(run, "analytics").size(), 2u);
    // The agreement only on the very first start.
    const auto windows = Events(run, "window");
    // Three windows in the first fight and two in the second, which skips License.
    ASSERT_EQ(windows.size(), 5u);
    // The first run's windows go, top first, before the second fight's screen opens alone.
    const auto closed = Events(run, "window_closed");
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_TRUE(Has(closed[0], "\"id\":2,\"name\":\"FightResult\",\"stack\":[0,1],"));
    EXPECT_TRUE(Has(closed[1], "\"id\":1,\"name\":\"Game\",\"stack\":[0],"));
    EXPECT_TRUE(Has(closed[2], "\"id\":0,\"name\":\"License\",\"stack\":[],"));
    // The stack holds window ids, not positions: Game is [1] when it stands alone, where the first
    // fight had it as [0,1].
    EXPECT_TRUE(Has(windows[3], "\"name\":\"Game\",\"stack\":[1],"));
    EXPECT_TRUE(Has(windows[4], "\"name\":\"FightResult\",\"stack\":[1,2],"));
    const auto damage = Events(run, "damage");
    ASSERT_FALSE(damage.empty());
    // Health stops at zero. From 100, six hits of 15 leave 10, and a seventh is still reported
    // with its full 15 but leaves 0, not -5.
    EXPECT_TRUE(Has(damage.back(), "\"defender\":\"player\",\"damage\":15,\"health\":0"));
}

// On Linux /dev/full opens normally and refuses each write for lack of space. Only standard output
// is sent there, so the message still reaches the captured error file.
TEST_F(HeadlessRunTest, ATraceThatCannotBeWrittenIsAnError) {
    const RunResult run = Boxing("--headless --trace --reset >/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.stderrText, "boxing: the trace could not be written in full"))
        << run.stderrText;
}

// A bad argument ends with code 2 and puts the usage text on standard error, while --help is a
// success and prints it on standard output.
TEST_F(HeadlessRunTest, BadArgumentsAndHelp) {
    const RunResult bad = Boxing("--headless --fights nine");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(Has(bad.stderrText, "--fights")) << bad.stderrText;
    EXPECT_TRUE(Has(bad.stderrText, "usage: boxing"));
    const RunResult help = Boxing("--help");
    EXPECT_EQ(help.exitCode, 0);
    ASSERT_FALSE(help.lines.empty());
    EXPECT_TRUE(Has(help.lines.front(), "usage: boxing"));
}

// The lines that the tracker and the camera fitting write when scene 0 starts, in the order they
// come: all in the log file, on the terminal only with --verbose.
struct LogLinesCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // May hold {folder}, which InFolder() fills in once the test's folder is known.
    const char* arguments;
    // Whether the same lines are also expected on standard error.
    bool verbose;
};

class LogLinesRunTest : public HeadlessRunTest,
                        public ::testing::WithParamInterface<LogLinesCase> {};

TEST_P(LogLinesRunTest, GoToTheLogFileAndOnlyWithVerboseToTheTerminal) {
    const std::string arguments = InFolder(GetParam().arguments);
    const RunResult run = Boxing(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::string startLines =
        "-----------START INIT ZEL TRACKER-----------------\n"
        "Stub ZELTracker INITIALIZE\n"
        "def 0.5625 cam 0.5625\n"
        "resize camera Main Camera : 60.00001\n"
        "def 0.5625 cam 0.5625\n";
    // Compares the whole file, so one extra, missing or reordered line fails the test.
    EXPECT_EQ(LogFileText(), startLines);
    EXPECT_EQ(run.stderrText, GetParam().verbose ? startLines : "");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LogLinesRunTest,
    ::testing::Values(LogLinesCase{"Headless", "--headless --reset", false},
                      LogLinesCase{"HeadlessVerbose", "--headless --reset --verbose", true},
                      LogLinesCase{"Screenshot",
                                   "--screenshot {folder}/shot.png --frames 5 --reset", false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Where the log file cannot be kept, the game goes on without it and says so on the terminal.
TEST_F(HeadlessRunTest, ALogFileThatIsALinkIsNotFollowedAndTheGameGoesOn) {
    const std::filesystem::path target = Folder() / "elsewhere";
    std::ofstream(target) << "not ours\n";
    // The game has not run yet, so the data folder must be made here for the link to be in place
    // first.
    std::filesystem::create_directories(DataFolder());
    std::filesystem::create_symlink(target, DataFolder() / "boxing.log");
    const RunResult run = Boxing("--headless --trace --reset");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(Events(run, "result").empty());
    EXPECT_EQ(run.stderrText, "Log file '" + (DataFolder() / "boxing.log").string() +
                                  "' is a symbolic link, which is not followed; the log is not "
                                  "kept from here on\n");
    // The target must hold exactly its old text: the run neither added to it nor emptied it.
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "not ours\n");
}

TEST_F(HeadlessRunTest, VersionPrintsTheBuildIdAlone) {
    const RunResult version = Boxing("--version");
    EXPECT_EQ(version.exitCode, 0) << version.stderrText;
    // The expected id is compiled into this test, so the test and the program must come from the
    // same build.
    EXPECT_EQ(version.lines,
              std::vector<std::string>{"boxing " + std::string(Host::BuildSettings::BuildId)});
    EXPECT_EQ(version.stderrText, "");
}

// What a person did, played back: a run recorded with --record and replayed with --replay (in
// another host, from fresh preferences) prints the same trace, line for line.
struct ReplayCase {
    const char* name;
    // The options of the recorded run only; the test adds --trace, --reset and --record itself.
    const char* recordedRun;
};

class ReplayRunTest : public HeadlessRunTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayRunTest, ARecordingReplaysHeadlessToTheSameTrace) {
    const std::string recording = "'" + (Folder() / "run.jsonl").string() + "'";
    const std::string run = InFolder(GetParam().recordedRun);
    // Both runs use one data folder, so both need --reset: without it the replay would find the
    // preferences of the recorded run and, for one, not open License again.
    const RunResult recorded = Boxing(run + " --trace --reset --record " + recording);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.stderrText;
    // Guards the comparison below, which two traces that both stopped before the fight would pass
    // as well.
    ASSERT_FALSE(Events(recorded, "punch").empty()) << "the run got into the fight";
    const RunResult replayed = Boxing("--headless --trace --reset --replay " + recording);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.stderrText;
    EXPECT_EQ(replayed.lines, recorded.lines);
}

// The second case records while drawing and replays headless. Its 700 frames must be enough to
// reach a punch, or the test stops at its own guard.
INSTANTIATE_TEST_SUITE_P(
    Runs, ReplayRunTest,
    ::testing::Values(ReplayCase{"Headless", "--headless --fights 2 --moves head/chest,groin/head"},
                      ReplayCase{"Drawn", "--screenshot {folder}/shot.png --frames 700"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// As on a disk that fills up part way: the file-size limit cuts the record short, and the run
// must not pass for one that left a whole record; what it keeps ends with a whole frame and
// replays.
TEST_F(HeadlessRunTest, ARecordCutShortFailsTheRun) {
    const std::filesystem::path recording = Folder() / "run.jsonl";
    // Going over the limit raises SIGXFSZ, which would kill the game. The shell ignores it, the
    // game inherits that, and the write fails with an error it can report. The limit counts blocks
    // of 512 bytes in sh, so each file may grow to 4096 bytes.
    const RunResult run = Boxing("--headless --fights 1 --record '" + recording.string() + "'",
                                 "trap '' XFSZ; ulimit -f 8; ");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.stderrText, "boxing: " + Engine::QuotedPath(recording) +
                                        ": could not be written (File too large)"))
        << run.stderrText;
    // An empty error means that the shortened file still loads as a recording.
    EXPECT_EQ(Host::LoadRecording(recording).error, "");
}

TEST_F(HeadlessRunTest, ABrokenRecordingIsRefusedBeforeTheGameStarts) {
    const std::filesystem::path recording = Folder() / "broken.jsonl";
    {
        // The inner block closes the stream, so the text is on disk before the game reads it. The
        // first line is whole and the second breaks off inside its JSON object.
        std::ofstream file(recording);
        file << "{\"frame\":1,\"event\":\"frame\",\"delta_time\":0.016666668}\n"
             << "{\"frame\":2,\"event\":\"pointer_down\",\"pointer\":-1,\"x\":360,\"y\":5";
    }
    const RunResult run = Boxing("--headless --trace --replay '" + recording.string() + "'");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.lines.empty()) << "nothing ran";
    // The 2 after the path is the number of the broken line in the recording.
    EXPECT_TRUE(Has(run.stderrText, "boxing: " + Engine::QuotedPath(recording) + ":2: "))
        << run.stderrText;
    // Exactly one newline: the message is a single line, with no usage text after it.
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
}

struct LoadedLibrariesCase {
    const char* name;
    const char* arguments;
    // Whether the window module and the graphics libraries must be mapped; false means that none
    // of them may be.
    bool draws;
};

class LoadedLibrariesTest : public HeadlessRunTest,
                            public ::testing::WithParamInterface<LoadedLibrariesCase> {};

// The dynamic loader's own account of every library it mapped, those the window module brings
// when it is opened too: a run that draws nothing maps none of SDL, GL or the module.
TEST_P(LoadedLibrariesTest, OnlyARunThatDrawsMapsTheWindowModuleAndSdl) {
    const std::string arguments = InFolder(GetParam().arguments);
    const std::filesystem::path log = Folder() / "loader";
    // There is no semicolon after the assignments, so they reach only the game and not the shell.
    // The loader adds a dot and the process id to the log name, which is why the files are found
    // by prefix below.
    const RunResult run =
        Boxing(arguments, "LD_DEBUG=files LD_DEBUG_OUTPUT='" + log.string() + "' ");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    std::string mapped;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        if (entry.path().filename().string().starts_with("loader")) {
            std::ifstream in(entry.path());
            mapped.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // Without this check an empty account would let the runs that draw nothing pass.
    ASSERT_TRUE(Has(mapped, "file=libstdc++")) << "the loader wrote its account";
    for (const char* library : {"boxing_window.so", "libSDL2", "libGL", "libEGL"}) {
        // Checks both directions: each library must be there for a drawing run and absent
        // otherwise. The names are beginnings, so version suffixes still match, and they count
        // either as a requested name after "file=" or as the end of a path after a slash.
        EXPECT_EQ(
            Has(mapped, std::string("file=") + library) || Has(mapped, std::string("/") + library),
            GetParam().draws)
            << library;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LoadedLibrariesTest,
    ::testing::Values(LoadedLibrariesCase{"Headless", "--headless --reset", false},
                      LoadedLibrariesCase{"Gallery", "--headless --gallery --reset", false},
                      LoadedLibrariesCase{
                          "Screenshot", "--screenshot {folder}/shot.png --frames 2 --reset", true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
