#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/ChildProcesses.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::ReadBytes;
using Testing::WriteBytes;

// Puts a recorder in place of the browser opener: a script that writes how many arguments it
// got and each of them on a line of argv.txt beside itself.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousOpener = Application::UrlOpener();
        recorder = folder.Path() / "opener";
        WriteBytes(recorder,
                   "#!/bin/sh\n"
                   "dir=$(dirname \"$0\")\n"
                   "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } "
                   "> \"$dir/argv.tmp\"\n"
                   "mv \"$dir/argv.tmp\" \"$dir/argv.txt\"\n");
        chmod(recorder.c_str(), 0700);
        Application::SetUrlOpener(recorder.string());
    }
    void TearDown() override { Application::SetUrlOpener(_previousOpener); }

    // What the recorder wrote, once it has; empty after five seconds without it.
    std::string RecordedArguments() const {
        const std::filesystem::path written = folder.Path() / "argv.txt";
        for (int i = 0; i < 500 && !std::filesystem::exists(written); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return ReadBytes(written);
    }

    static bool ReapedWithin(World& world, std::chrono::seconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (ChildProcesses::Shared().RunningCount() != 0 &&
               std::chrono::steady_clock::now() < deadline) {
            world.Step(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ChildProcesses::Shared().RunningCount() == 0;
    }

    Testing::TemporaryFolder folder;
    std::filesystem::path recorder;

private:
    std::string _previousOpener;
};

TEST_F(OpenUrlTest, TheOpenerGetsTheAddressAsItsOnlyArgumentWithoutAShell) {
    const std::string pwned = (folder.Path() / "pwned").string();
    const std::string address = "https://example.com/a b?c=$(touch " + pwned + ")&d=`touch " +
                                pwned + "`;touch " + pwned + " | 'q' \"r\" * $HOME";
    LogCapture log;
    ASSERT_TRUE(Application::OpenURL(address));
    EXPECT_EQ(RecordedArguments(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(pwned));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(OpenUrlTest, RefusedAddressesAreLoggedAndNeverReachTheOpener) {
    for (const char* address : {"--version", "file:///etc/passwd", "https://x\n-y", ""}) {
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(address)) << address;
        ASSERT_EQ(log.Lines().size(), 1u) << address;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    }
    LogCapture log;
    Application::OpenURL("javascript:alert(1)\r");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "OpenURL: not opening \"javascript:alert(1)\\x0d\": it holds a "
                             "control character"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "argv.txt"));
}

TEST_F(OpenUrlTest, AMissingOpenerIsAnErrorNamingIt) {
    const std::string missing = (folder.Path() / "no-such-opener").string();
    Application::SetUrlOpener(missing);
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OpenURL: can't start " + missing +
                                                  " for \"https://example.com\": No such file "
                                                  "or directory"));
}

TEST_F(OpenUrlTest, TheFrameLoopCollectsEndedOpeners) {
    World world;
    Application::Attach(world);
    Application::SetUrlOpener("true");
    ASSERT_TRUE(Application::OpenURL("https://example.com/1"));
    ASSERT_TRUE(Application::OpenURL("mailto:someone@example.com"));
    EXPECT_TRUE(ReapedWithin(world, std::chrono::seconds(5)));
}

TEST(ChildProcessesTest, EndedChildrenAreReapedWithoutWaiting) {
    ChildProcesses children;
    const auto sleeper = children.Spawn("sleep", "5");
    const auto quick = children.Spawn("true", "ignored");
    ASSERT_EQ(sleeper.error, 0);
    ASSERT_EQ(quick.error, 0);

    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 500 && children.RunningCount() > 1; ++i) {
        children.ReapFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(children.RunningCount(), 1u);
    // Reaped: not even a zombie is left to wait for.
    int status = 0;
    EXPECT_EQ(waitpid(quick.pid, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    kill(sleeper.pid, SIGTERM);
    for (int i = 0; i < 500 && children.RunningCount() > 0; ++i) {
        children.ReapFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(children.RunningCount(), 0u);
}

}  // namespace
}  // namespace Engine
