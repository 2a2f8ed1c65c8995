/*
 * Runs small functions through RunSession() in place of a game and checks the exit code, the error
 * text and the preference store around them. Each Run() uses the fixture's current options and the
 * same two streams, so a test changes the options between runs, and text in `errors` adds up until
 * the test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/HostSession.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Host {
namespace {

// What every kind of run shares around its frames: the preference folder, --reset, one line for
// an error that ends the run, and a trace checked to its end.
class HostSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() / ("host_session_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        options.dataDirectory = folder;
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, even if a test stopped early.
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder);
    }

    int Run(const std::function<int()>& play) { return RunSession(options, trace, errors, play); }

    std::filesystem::path folder;
    Options options;
    std::ostringstream trace;
    std::ostringstream errors;
};

TEST_F(HostSessionTest, PlaysInTheDataFolderAndClosesTheStoreAfter) {
    EXPECT_EQ(Run([] {
                  Engine::PlayerPrefs::SetInt("kept", 7);
                  return 3;
              }),
              3);
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db"));
    // A second session reads the value back, so it was kept on disk after the first one closed.
    EXPECT_EQ(Run([] { return Engine::PlayerPrefs::GetInt("kept"); }), 7);
    options.reset = true;
    EXPECT_EQ(Run([] { return Engine::PlayerPrefs::HasKey("kept") ? 1 : 0; }), 0);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(HostSessionTest, AnErrorThatEndsTheRunIsOneLineAndExitOne) {
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a function returning int.
    EXPECT_EQ(Run([]() -> int { throw std::runtime_error("scene 0 is broken"); }), 1);
    EXPECT_EQ(errors.str(), "boxing: scene 0 is broken\n");
}

TEST_F(HostSessionTest, ATraceCutShortFailsARunThatAskedForOne) {
    // Marks the stream as failed beforehand, as if a write had gone wrong; the mark stays for both
    // runs.
    trace.setstate(std::ios::badbit);
    EXPECT_EQ(Run([] { return 0; }), 0) << "no trace was asked for";
    options.trace = true;
    EXPECT_EQ(Run([] { return 0; }), 1);
    EXPECT_EQ(errors.str(), "boxing: the trace could not be written in full\n");
}

}  // namespace
}  // namespace Host
