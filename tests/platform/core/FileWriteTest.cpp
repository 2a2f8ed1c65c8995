/*
 * Checks that WriteFileAtomically replaces a file whole or leaves the old one, and that it reports
 * failure as text, with an empty string for success. Each test works in a temporary folder of its
 * own, made in SetUp and removed in TearDown. Counting the folder's entries shows whether a partly
 * written file was left beside the target.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/FileSizeLimit.h"
#include "platform/core/FileWrite.h"
#include "platform/core/QuotedText.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class FileWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs that go on at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() /
                 ("boxing-filewrite-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left a folder here, which would upset the
        // entry counts.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::size_t EntriesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    fs::path folder;
};

TEST_F(FileWriteTest, WritesAndReplacesTheWholeFileLeavingNothingBeside) {
    const fs::path file = folder / "picture.png";
    EXPECT_EQ(WriteFileAtomically(file, "first"), "");
    EXPECT_EQ(Read(file), "first");
    // Mode 0640 is set between the two writes, so the check below shows that a replaced file keeps
    // the permissions it had.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(WriteFileAtomically(file, "second, longer"), "");
    EXPECT_EQ(Read(file), "second, longer");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(FileWriteTest, OwnerOnlyFilesAreReadableByTheOwnerAlone) {
    const fs::path file = folder / "device-id";
    ASSERT_EQ(WriteFileAtomically(file, "x", FileAccess::OwnerOnly), "");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileWriteTest, AFullDeviceIsAnError) {
    // On Linux, a write to this device fails with ENOSPC, which gives the message its reason.
    const std::string error = WriteFileAtomically("/dev/full", "some bytes");
    EXPECT_EQ(error, "'/dev/full': could not be written (No space left on device)");
}

// A write cut short, as on a full disk: the file-size limit stops it part way, whoever runs it.
TEST_F(FileWriteTest, AShortWriteLeavesTheOldFileAndNoPart) {
    const fs::path file = folder / "picture.png";
    ASSERT_EQ(WriteFileAtomically(file, "old"), "");
    const std::string error = Testing::WithFileSizeLimit(
        4096, [&] { return WriteFileAtomically(file, std::string(10000, 'x')); });
    // Of the 10000 bytes at most 4096 fit under the limit; the write past it fails with EFBIG,
    // whose text is "File too large".
    EXPECT_EQ(error, QuotedPath(file) + ": could not be written (File too large)");
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(FileWriteTest, AMissingFolderOrAFolderInTheWayIsAnError) {
    EXPECT_EQ(WriteFileAtomically(folder / "absent" / "file", "x"),
              QuotedPath(folder / "absent" / "file") +
                  ": no file can be made beside it (No such file or directory)");
    EXPECT_EQ(WriteFileAtomically(folder, "x"),
              QuotedPath(folder) + ": is a folder (Is a directory)");
}

}  // namespace
}  // namespace Engine
