#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FileSizeLimit.h"
#include "platform/core/LogFile.h"
#include "platform/prefs/ChildProcess.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    // The log file, with every reason it gave up for kept in `notices`.
    LogFile Open(std::uintmax_t sizeLimit = LogFile::DefaultSizeLimit) {
        return LogFile(
            File(), [this](std::string_view reason) { notices.emplace_back(reason); }, sizeLimit);
    }
    fs::path File() const { return folder / "boxing.log"; }
    fs::path PreviousFile() const { return folder / "boxing.log.1"; }
    static std::string Read(const fs::path& file) { return Testing::ReadBytes(file); }

    Testing::TemporaryFolder temporary;
    const fs::path& folder = temporary.Path();
    std::vector<std::string> notices;
};

TEST_F(LogFileTest, AppendsEachLineToWhatEarlierRunsLeft) {
    {
        LogFile log = Open();
        EXPECT_TRUE(log.Append("first"));
        EXPECT_TRUE(log.Append("second"));
        // Written through at once: a crash now would lose nothing.
        EXPECT_EQ(Read(File()), "first\nsecond\n");
    }
    LogFile log = Open();
    EXPECT_TRUE(log.Append("next run"));
    EXPECT_EQ(Read(File()), "first\nsecond\nnext run\n");
    EXPECT_TRUE(notices.empty());
}

TEST_F(LogFileTest, MakesItsFolder) {
    const fs::path file = folder / "data" / "boxing" / "boxing.log";
    LogFile log(file, {});
    EXPECT_TRUE(log.Append("line"));
    EXPECT_EQ(Read(file), "line\n");
}

// Lines of 9 bytes and their line break against a limit of 35: three lines fit in a file.
TEST_F(LogFileTest, StaysUnderItsLimitKeepingTheFileBeforeAndTheNewestLines) {
    LogFile log = Open(35);
    for (int line = 1; line <= 8; ++line) {
        ASSERT_TRUE(log.Append("line    " + std::to_string(line)));
    }
    EXPECT_EQ(Read(PreviousFile()), "line    4\nline    5\nline    6\n");
    EXPECT_EQ(Read(File()), "line    7\nline    8\n");
    EXPECT_TRUE(notices.empty());
}

TEST_F(LogFileTest, AFileAlreadyAtItsLimitIsMovedAsideWhenOpened) {
    std::ofstream(File()) << std::string(34, 'x') << "\n";
    std::ofstream(PreviousFile()) << "older\n";
    LogFile log = Open(35);
    EXPECT_TRUE(log.Append("new"));
    EXPECT_EQ(Read(PreviousFile()), std::string(34, 'x') + "\n");
    EXPECT_EQ(Read(File()), "new\n");
}

TEST_F(LogFileTest, ALineLongerThanTheLimitIsCutToFit) {
    LogFile log = Open(10);
    EXPECT_TRUE(log.Append(std::string(25, 'y')));
    EXPECT_EQ(Read(File()), std::string(9, 'y') + "\n");
}

// A link at the previous file's name is replaced by the file moved there; what it pointed to
// stays as it was.
TEST_F(LogFileTest, MovingAsideReplacesALinkAtThePreviousNameWithoutFollowingIt) {
    const fs::path target = folder / "elsewhere";
    std::ofstream(target) << "not ours\n";
    fs::create_symlink(target, PreviousFile());
    LogFile log = Open(12);
    ASSERT_TRUE(log.Append("one line"));
    ASSERT_TRUE(log.Append("two line"));
    EXPECT_EQ(Read(target), "not ours\n");
    EXPECT_FALSE(fs::is_symlink(PreviousFile()));
    EXPECT_EQ(Read(PreviousFile()), "one line\n");
}

// What may stand where the log file should be: each is left as it was, the log is not kept, and
// the reason is given once, however many lines come.
struct InTheWay {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& target)> plant;
    const char* reason;
};

void PrintTo(const InTheWay& c, std::ostream* out) {
    *out << c.name;
}

class LogFileInTheWayTest : public LogFileTest, public ::testing::WithParamInterface<InTheWay> {};

TEST_P(LogFileInTheWayTest, IsLeftAloneAndSaidOnce) {
    const fs::path target = folder / "target";
    std::ofstream(target) << "not ours\n";
    GetParam().plant(File(), target);
    {
        // A pipe without a reader must not hold the game at the open: the child is ended if it
        // does not come back.
        const std::string report = Testing::InChildProcess([&] {
            std::vector<std::string> said;
            LogFile log(File(), [&](std::string_view reason) { said.emplace_back(reason); });
            std::string seen = log.Append("a") || log.Append("b") ? "appended" : "refused";
            for (const std::string& reason : said) {
                seen += "\n" + reason;
            }
            return seen;
        });
        EXPECT_EQ(report, "refused\nLog file '" + File().string() + "' " + GetParam().reason +
                              "; the log is not kept from here on");
    }
    EXPECT_EQ(Read(target), "not ours\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, LogFileInTheWayTest,
    ::testing::Values(InTheWay{"SymbolicLink",
                               [](const fs::path& file, const fs::path& target) {
                                   fs::create_symlink(target, file);
                               },
                               "is a symbolic link, which is not followed"},
                      InTheWay{"HardLink",
                               [](const fs::path& file, const fs::path& target) {
                                   fs::create_hard_link(target, file);
                               },
                               "has other names (hard links), so it is not written to"},
                      InTheWay{"PipeWithoutReader",
                               [](const fs::path& file, const fs::path&) {
                                   ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
                               },
                               "is not a regular file, which is not written to"},
                      InTheWay{
                          "Folder",
                          [](const fs::path& file, const fs::path&) { fs::create_directory(file); },
                          "cannot be opened (Is a directory)"}),
    [](const ::testing::TestParamInfo<InTheWay>& row) { return std::string(row.param.name); });

TEST_F(LogFileTest, AReadOnlyFolderKeepsNoLogAndSaysSo) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const std::string report = Testing::InUnprivilegedProcess([&] {
        std::vector<std::string> said;
        LogFile log(File(), [&](std::string_view reason) { said.emplace_back(reason); });
        std::string seen = log.Append("a") ? "appended" : "refused";
        for (const std::string& reason : said) {
            seen += "\n" + reason;
        }
        return seen;
    });
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(report, "refused\nLog file '" + File().string() +
                          "' cannot be opened (Permission denied); the log is not kept from here "
                          "on");
    EXPECT_FALSE(fs::exists(File()));
}

// As on a disk that fills up part way: the file-size limit stops a line part way, whoever runs
// it. The part is taken back, and no later line is tried.
TEST_F(LogFileTest, AFullDiskEndsTheLogOnAWholeLine) {
    LogFile log = Open();
    ASSERT_TRUE(log.Append("before"));
    const bool appended =
        Testing::WithFileSizeLimit(4096, [&] { return log.Append(std::string(10000, 'x')); });
    EXPECT_FALSE(appended);
    EXPECT_FALSE(log.Append("after"));
    EXPECT_EQ(Read(File()), "before\n");
    EXPECT_EQ(notices, std::vector<std::string>{"Log file '" + File().string() +
                                                "' could not be written (File too large); the "
                                                "log is not kept from here on"});
}

}  // namespace
}  // namespace Engine
