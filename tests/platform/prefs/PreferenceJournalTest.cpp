#include "platform/prefs/PreferenceJournal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/ChildProcess.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// What each journal leaves beside the file: the browser's file system has no shared memory, so a
// build for it must leave neither a log nor its index.
struct JournalCase {
    const char* name;
    PreferenceJournal journal;
    std::vector<std::string> whileOpen;
};

void PrintTo(const JournalCase& row, std::ostream* out) {
    *out << row.name;
}

class JournalTest : public ::testing::TestWithParam<JournalCase> {
protected:
    fs::path File() const { return folder.Path() / "prefs.db"; }

    std::vector<std::string> SideFiles() const {
        std::vector<std::string> names;
        for (const fs::path& path : Testing::FilesStartingWith(folder.Path(), "prefs.db-")) {
            names.push_back(path.filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    Testing::TemporaryFolder folder;
};

TEST_P(JournalTest, LeavesOnlyItsOwnSideFilesAndKeepsEverySave) {
    std::optional<PreferenceStore> store(std::in_place, File(), GetParam().journal);
    ASSERT_TRUE(store->IsPersistent());
    for (int i = 0; i < 3; ++i) {
        store->SetInt("saves", i);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(SideFiles(), GetParam().whileOpen);
    store.reset();
    EXPECT_EQ(SideFiles(), std::vector<std::string>{});
    EXPECT_EQ(PreferenceStore(File(), GetParam().journal).GetInt("saves", -1), 2);
}

// A file that the other journal wrote last is taken over with what it holds.
TEST_P(JournalTest, TakesOverAFileTheOtherJournalWrote) {
    const PreferenceJournal other = GetParam().journal == PreferenceJournal::Rollback
                                        ? PreferenceJournal::WriteAheadLog
                                        : PreferenceJournal::Rollback;
    {
        PreferenceStore before(File(), other);
        before.SetInt("license_agreement_shown", 1);
        ASSERT_TRUE(before.Save());
    }
    PreferenceStore store(File(), GetParam().journal);
    EXPECT_EQ(store.GetInt("license_agreement_shown"), 1);
    store.SetInt("sounds_enabled", 0);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SideFiles(), GetParam().whileOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Journals, JournalTest,
    ::testing::Values(JournalCase{"WriteAheadLog",
                                  PreferenceJournal::WriteAheadLog,
                                  {"prefs.db-shm", "prefs.db-wal"}},
                      JournalCase{"Rollback", PreferenceJournal::Rollback, {}}),
    [](const ::testing::TestParamInfo<JournalCase>& row) { return std::string(row.param.name); });

// A writer killed in the middle of a save, after SQLite had already written some of the save's
// pages into the file itself: only the rollback journal beside it can undo them.
class KilledRollbackWriterTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        {
            // Enough rows for the table to have several pages: the agreement's page is then
            // not the one the killed save was last busy with, and is spilled.
            PreferenceStore store(File(), PreferenceJournal::Rollback);
            store.SetInt("license_agreement_shown", 1);
            for (int i = 0; i < 50; ++i) {
                store.SetString("pad " + std::to_string(i), std::string(100, 'v'));
            }
            ASSERT_TRUE(store.Save());
        }
        const fs::path file = File();
        const std::string killed = Testing::InChildProcess([&] {
            sqlite3* writer = nullptr;
            if (sqlite3_open(file.c_str(), &writer) != SQLITE_OK) {
                return std::string("not opened");
            }
            // A cache of a few pages makes SQLite spill the save's pages into the file long
            // before the commit; the child then ends without committing or closing.
            const std::string save =
                "PRAGMA cache_size=2; BEGIN IMMEDIATE; "
                "UPDATE entries SET value = 0 WHERE key = 'license_agreement_shown'; "
                "INSERT INTO entries (key, kind, value) VALUES ('~big', 2, '" +
                std::string(400000, 'x') + "');";
            return sqlite3_exec(writer, save.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
                       ? std::string("killed")
                       : std::string(sqlite3_errmsg(writer));
        });
        ASSERT_EQ(killed, "killed");
        ASSERT_TRUE(fs::exists(File().native() + "-journal"));
    }
    fs::path File() const { return folder.Path() / "prefs.db"; }

    Testing::TemporaryFolder folder;
};

TEST_P(KilledRollbackWriterTest, LeavesTheValuesOfTheLastWholeSave) {
    // Run as a player, to whom the permissions apply: the file and its journal are the player's
    // to write, or the file is write-protected.
    const bool writeProtected = GetParam();
    fs::permissions(folder.Path(), fs::perms::all);
    fs::permissions(File().native() + "-journal", fs::perms::all);
    fs::permissions(File(), writeProtected ? fs::perms::owner_read | fs::perms::group_read |
                                                 fs::perms::others_read
                                           : fs::perms::all);
    const fs::path file = File();
    const std::string seen = Testing::InUnprivilegedProcess([&] {
        Log::Sink quiet = Log::SetSink({});
        PreferenceStore store(file, PreferenceJournal::Rollback);
        return "agreement " + std::to_string(store.GetInt("license_agreement_shown", -1)) +
               (store.HasKey("~big") ? ", big" : "") +
               (store.IsPersistent() ? ", persistent" : ", in memory");
    });
    EXPECT_EQ(seen, writeProtected ? "agreement 1, in memory" : "agreement 1, persistent");
}

INSTANTIATE_TEST_SUITE_P(Files, KilledRollbackWriterTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return std::string(row.param ? "WriteProtected" : "Writable");
                         });

}  // namespace
}  // namespace Engine
