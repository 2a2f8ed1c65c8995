/*
 * Puts a PlayerLog on top of a LogCapture and checks which lines reach the capture and which the
 * file boxing.log. While the PlayerLog lives, the file takes everything and the capture what the
 * verbose flag lets through; its destruction ends both effects. The capture therefore has to be
 * created first and outlive it. The last two tests cover a file that cannot be kept, where the
 * reason itself arrives as a warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PlayerLog.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PlayerLogTest : public ::testing::Test {
protected:
    std::string LogFileText() const { return Testing::ReadBytes(folder / "boxing.log"); }
    static void WriteOneOfEach() {
        Log::Info("an info");
        Log::Warning("a warning");
        Log::Error("an error");
    }

    // Has to stay above `folder`, which is initialised from its path. The data folder itself is
    // not created here, so the first test also shows that PlayerLog makes it.
    Testing::TemporaryFolder temporary;
    const fs::path folder = temporary.Path() / "data";
};

// The terminal stands for the sink that was there before the player's log.
TEST_F(PlayerLogTest, TheFileTakesEveryLineAndTheTerminalTheWarningsAndErrors) {
    struct Case {
        bool verbose;
        std::vector<LogLine> onTheTerminal;
    };
    const std::vector<LogLine> all{{LogLevel::Info, "an info"},
                                   {LogLevel::Warning, "a warning"},
                                   {LogLevel::Error, "an error"}};
    for (const Case& c : {Case{false, {all[1], all[2]}}, Case{true, all}}) {
        SCOPED_TRACE(c.verbose ? "verbose" : "quiet");
        // Removes what the previous pass wrote, so the file text compared below comes from this
        // pass alone.
        fs::remove_all(folder);
        LogCapture terminal;
        {
            const PlayerLog log(folder, c.verbose);
            WriteOneOfEach();
        }
        EXPECT_EQ(terminal.Lines(), c.onTheTerminal);
        EXPECT_EQ(LogFileText(), "an info\na warning\nan error\n");
        // Once it goes, the terminal has every line again and the file no more.
        Log::Info("after");
        EXPECT_EQ(terminal.Lines().back(), (LogLine{LogLevel::Info, "after"}));
        EXPECT_EQ(LogFileText(), "an info\na warning\nan error\n");
    }
}

TEST_F(PlayerLogTest, WhyTheFileIsNotKeptIsAWarningOnTheTerminal) {
    fs::create_directories(folder);
    // The link's target does not exist. Following the link to write would create it, which is what
    // the last check looks for.
    fs::create_symlink(folder / "elsewhere", folder / "boxing.log");
    LogCapture terminal;
    {
        const PlayerLog log(folder, false);
        WriteOneOfEach();
    }
    // The reason comes first, then the warning and the error. The info is still held back, because
    // losing the file does not make the log verbose.
    ASSERT_EQ(terminal.Lines().size(), 3u);
    EXPECT_EQ(terminal.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(terminal.Lines()[0].text, "Log file '" + (folder / "boxing.log").string() +
                                            "' is a symbolic link, which is not followed; the "
                                            "log is not kept from here on");
    EXPECT_EQ(terminal.Lines()[1].text, "a warning");
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
}

TEST_F(PlayerLogTest, WithoutAFolderNoFileIsKeptAndTheTerminalIsTold) {
    LogCapture terminal;
    {
        // An empty path stands for a data folder that could not be determined.
        const PlayerLog log({}, false);
        WriteOneOfEach();
    }
    ASSERT_EQ(terminal.Lines().size(), 3u);
    EXPECT_EQ(terminal.Lines()[0],
              (LogLine{LogLevel::Warning,
                       "The log has no place to be kept: neither XDG_DATA_HOME nor a home "
                       "directory is known"}));
}

}  // namespace
}  // namespace Engine
