#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/InputReplay.h"
#include "platform/core/Assets.h"
#include "platform/core/FileWrite.h"
#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/prefs/PreferenceStore.h"

// A path from outside (an option, a data folder, the asset folder) may hold a line break or a
// quote; every error line that names it must stay one line and say where the name ends.
namespace {

namespace fs = std::filesystem;

struct PathError {
    const char* name;
    // The error said about something at `path`, whose folder exists and `path` does not.
    std::function<std::string(const fs::path& path)> errorAbout;
    // What the error names, from `path` on.
    const char* named = "";
};

void PrintTo(const PathError& row, std::ostream* out) {
    *out << row.name;
}

class PathInErrorTest : public ::testing::TestWithParam<PathError> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "boxing-paths-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// The text of the one line the log got.
std::string OnlyLogLine(const std::function<void()>& action) {
    Engine::LogCapture log;
    action();
    return log.Lines().size() == 1 ? log.Lines()[0].text
                                   : std::to_string(log.Lines().size()) + " lines";
}

TEST_P(PathInErrorTest, QuotesThePathOnOneLine) {
    const fs::path path = folder / "evil\nname's";
    const std::string error = GetParam().errorAbout(path);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_NE(error.find(Engine::QuotedPath(path.native() + GetParam().named)), std::string::npos)
        << error;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, PathInErrorTest,
    ::testing::Values(
        PathError{"AFileWritten",
                  [](const fs::path& path) {
                      return Engine::WriteFileAtomically(path / "screenshot.png", "x");
                  },
                  "/screenshot.png"},
        PathError{"AnAssetFolder",
                  [](const fs::path& path) {
                      const fs::path previous = Engine::Assets::Root();
                      Engine::Assets::SetRoot(path);
                      std::string error = Engine::Assets::Read("animators/bear.json").error;
                      Engine::Assets::SetRoot(previous);
                      return error;
                  },
                  "/animators/bear.json"},
        PathError{"APreferenceFolder",
                  [](const fs::path& path) {
                      std::ofstream(path) << "a file where the folder goes";
                      return OnlyLogLine([&] { Engine::PreferenceStore store(path / "prefs.db"); });
                  }},
        PathError{"ARecordingRead",
                  [](const fs::path& path) { return Host::LoadRecording(path).error; }},
        PathError{"ABrokenRecording",
                  [](const fs::path& path) {
                      std::ofstream(path) << "not a frame\n";
                      return Host::LoadRecording(path).error;
                  }}),
    [](const ::testing::TestParamInfo<PathError>& row) { return std::string(row.param.name); });

}  // namespace
