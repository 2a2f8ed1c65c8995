/*
 * Drives the static PlayerPrefs calls through changes of the data directory and through the end of
 * a process. The store behind them is shared by the whole process, so each test picks its
 * directory first and the fixture returns to the default afterwards.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/prefs/ScopedVariable.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine {
namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Runs before the two folders are destroyed, so the shared store has left them by then.
    void TearDown() override { PlayerPrefs::SetDataDirectory({}); }

    Testing::TemporaryFolder first;
    Testing::TemporaryFolder second;
};

TEST_F(PlayerPrefsTest, TheHostsFolderReplacesTheDefaultAndMovingSavesTheOldStore) {
    Testing::ScopedVariable dataHome("XDG_DATA_HOME", first.Path().string());
    PlayerPrefs::SetDataDirectory({});
    EXPECT_EQ(PlayerPrefs::FilePath(), first.Path() / "boxing" / "prefs.db");

    PlayerPrefs::SetDataDirectory(second.Path());
    EXPECT_EQ(PlayerPrefs::FilePath(), second.Path() / "prefs.db");
    PlayerPrefs::SetInt("unsaved", 7);
    PlayerPrefs::SetDataDirectory(first.Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

    PlayerPrefs::SetDataDirectory(second.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 7);
}

TEST_F(PlayerPrefsTest, AnOrderlyExitSavesWhatIsUnsaved) {
    PlayerPrefs::SetDataDirectory(first.Path());
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child does not save. std::exit runs exit handlers and static destructors, which
        // _exit would skip, and the value has to reach the file through them.
        PlayerPrefs::SetInt("fs_visit", 1700000000);
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(PlayerPrefs::GetInt("fs_visit"), 1700000000);
}

}  // namespace
}  // namespace Engine
