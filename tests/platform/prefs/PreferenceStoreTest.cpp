/*
 * Exercises PreferenceStore on real files in a temporary folder: round trips of values, damaged
 * and locked files, missing permissions, links, pipes and leftover side files. Many of the tests
 * take the same path: the fixture's store writes a good file and is closed, the test alters the
 * file or what lies around it, and a newly opened store is judged by its values, its log lines and
 * what is then in the folder. Cases that depend on permissions or might block run the store in a
 * child process, which hands its findings back as one string for the parent to compare.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/prefs/ChildProcess.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::FilesStartingWith;
using Testing::ReadBytes;
using Testing::TemporaryFolder;
using Testing::WriteBytes;

class PreferenceStoreTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / "prefs.db"; }

    // Closes the old store before the new one reads the file, so changes that the old one writes
    // while closing are seen by the new one.
    void Reopen() {
        store.reset();
        store.emplace(File());
    }

    // Must stay declared before the store: the store's initializer asks for the folder's path, and
    // members are destroyed in reverse order, so the store closes while its folder still exists.
    TemporaryFolder folder;
    std::optional<PreferenceStore> store{std::in_place, File()};
};

struct TypedValue {
    std::string key;
    PreferenceValue value;
};

// Calls the setter that matches the type held by the variant. The branches are chosen at compile
// time, so the last one is compiled for whatever is neither an integer nor a float, here the
// string.
void Write(PreferenceStore& store, const TypedValue& entry) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                store.SetInt(entry.key, value);
            } else if constexpr (std::is_same_v<T, float>) {
                store.SetFloat(entry.key, value);
            } else {
                store.SetString(entry.key, value);
            }
        },
        entry.value);
}

// The defaults passed to the getters (12345, 123.0f and "default") occur nowhere in SampleValues,
// so a value that was lost or stored under another type cannot pass as the expected one. The
// ASSERT leaves only this function; the caller goes on with its next entry.
void ExpectStored(const PreferenceStore& store, const TypedValue& entry) {
    SCOPED_TRACE("key " + entry.key);
    ASSERT_TRUE(store.HasKey(entry.key));
    if (const auto* integer = std::get_if<std::int32_t>(&entry.value)) {
        EXPECT_EQ(store.GetInt(entry.key, 12345), *integer);
    } else if (const auto* real = std::get_if<float>(&entry.value)) {
        const float read = store.GetFloat(entry.key, 123.0f);
        // NaN compares unequal even to itself, so EXPECT_EQ would fail on a value that came back
        // correctly.
        if (std::isnan(*real)) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            EXPECT_EQ(read, *real);
        }
    } else {
        EXPECT_EQ(store.GetString(entry.key, "default"), std::get<std::string>(entry.value));
    }
}

// Keys come from outside: a quote or a statement in one must stay a key.
const std::vector<TypedValue> SampleValues = {
    {"int", std::int32_t{42}},
    {"int min", std::numeric_limits<std::int32_t>::min()},
    {"int max", std::numeric_limits<std::int32_t>::max()},
    {"float", 0.1f},
    {"float negative", -1234.5f},
    {"float infinite", std::numeric_limits<float>::infinity()},
    {"float nan", std::numeric_limits<float>::quiet_NaN()},
    {"string", std::string("hello")},
    {"string empty", std::string()},
    {"string unicode", std::string("Привет, ринг")},
    {"string with nul", std::string("a\0b", 3)},
    {"'; DROP TABLE entries; --", std::string("x'); DELETE FROM entries; --")},
    {"", std::int32_t{7}},
};

TEST_F(PreferenceStoreTest, SavedValuesOfEveryTypeSurviveReopening) {
    // All samples lie in the store together, so a key or value that ran as SQL would also show in
    // the loss of its neighbours.
    for (const TypedValue& entry : SampleValues) {
        Write(*store, entry);
    }
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    Reopen();
    EXPECT_TRUE(store->IsPersistent());
    for (const TypedValue& entry : SampleValues) {
        ExpectStored(*store, entry);
    }
}

TEST_F(PreferenceStoreTest, UnsavedWritesReachTheFileWhenTheStoreCloses) {
    store->SetInt("saved", 1);
    store->Save();
    store->SetInt("unsaved", 2);
    // The deleted key is already in the file, so closing has to carry out a removal as well as the
    // new write.
    store->DeleteKey("saved");
    Reopen();
    EXPECT_FALSE(store->HasKey("saved"));
    EXPECT_EQ(store->GetInt("unsaved"), 2);
}

TEST_F(PreferenceStoreTest, MissingKeyOrAnotherTypeGivesTheDefault) {
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "text");
    // Besides a missing key, each loop asks for keys stored under the two other types. Nothing is
    // converted: the float 2.5 read as an integer gives -9, not 2.
    for (const char* key : {"missing", "float", "string"}) {
        EXPECT_EQ(store->GetInt(key, -9), -9) << key;
    }
    for (const char* key : {"missing", "int", "string"}) {
        EXPECT_EQ(store->GetFloat(key, -9.5f), -9.5f) << key;
    }
    for (const char* key : {"missing", "int", "float"}) {
        EXPECT_EQ(store->GetString(key, "fallback"), "fallback") << key;
    }
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_TRUE(store->HasKey("float"));
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheValue) {
    store->SetInt("key", 5);
    // Saving in between puts an integer row into the file, so the second save has to replace a
    // stored row and not just a pending change.
    store->Save();
    store->SetString("key", "five");
    store->Save();
    Reopen();
    EXPECT_EQ(store->GetString("key"), "five");
    EXPECT_EQ(store->GetInt("key", -1), -1);
}

TEST_F(PreferenceStoreTest, DeletionsReachTheFile) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->Save();
    store->DeleteKey("a");
    store->Save();
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);

    store->DeleteAll();
    // Written after DeleteAll but before the save, so this key must outlive the clearing, while
    // "b" and "c", which are still in the file at this point, must go.
    store->SetInt("d", 4);
    EXPECT_FALSE(store->HasKey("b"));
    store->Save();
    Reopen();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("d"), 4);
}

// Page 1 holds the schema and page 2 the root of the entries table; both sizes are SQLite's
// defaults for a new file.
constexpr std::size_t PageSize = 4096;

// Ignores the good content: 49 bytes of plain text carry no SQLite header, so the file is not a
// database at all.
std::string GarbageText(const std::string&) {
    return "these are not the preferences you are looking for";
}

// Overwrites the first 64 bytes of page 2, offsets 4096 to 4159, where the page's own header lies.
// Page 1 stays intact, so the file still looks like a database and the damage shows only when the
// table is read.
std::string DamagedTablePage(const std::string& database) {
    std::string damaged = database;
    for (std::size_t i = PageSize; i < PageSize + 64 && i < damaged.size(); ++i) {
        damaged[i] = '\x5a';
    }
    return damaged;
}

// Keeps 4196 bytes: the whole of page 1 and the first 100 bytes of page 2.
std::string TruncatedInsideAPage(const std::string& database) {
    return database.substr(0, PageSize + 100);
}

struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& database);
};

class DamagedFileTest : public PreferenceStoreTest,
                        public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsKeptAsideAndTheStoreStartsEmpty) {
    // Fifty values of 100 bytes come to 5000 bytes of text, more than one page of 4096, so the
    // table spreads over several pages.
    for (int i = 0; i < 50; ++i) {
        store->SetString("key " + std::to_string(i), std::string(100, 'v'));
    }
    store->Save();
    // The store must be closed before the bytes are taken and replaced, so that it neither holds
    // back changes nor writes over the damage later.
    store.reset();
    const std::string damaged = GetParam().damage(ReadBytes(File()));
    WriteBytes(File(), damaged);

    LogCapture log;
    store.emplace(File());

    EXPECT_FALSE(store->HasKey("key 0"));
    const auto aside = FilesStartingWith(folder.Path(), "prefs.db.damaged-");
    // An ASSERT, since the lines below index the first element; the same holds for the count of
    // log lines.
    ASSERT_EQ(aside.size(), 1u);
    // The file set aside must hold the damaged bytes unchanged, so that whatever can still be
    // recovered from them is not lost.
    EXPECT_EQ(ReadBytes(aside[0]), damaged);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(QuotedPath(File())), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find(QuotedPath(aside[0])), std::string::npos);

    // The fresh file works, and the next opening finds nothing wrong with it.
    store->SetInt("after", 1);
    EXPECT_TRUE(store->Save());
    Reopen();
    EXPECT_EQ(store->GetInt("after"), 1);
    EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.damaged-").size(), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileTest,
                         ::testing::Values(DamageCase{"NotADatabase", &GarbageText},
                                           DamageCase{"DamagedTablePage", &DamagedTablePage},
                                           DamageCase{"Truncated", &TruncatedInsideAPage}),
                         [](const auto& damage) { return std::string(damage.param.name); });

TEST_F(PreferenceStoreTest, AFileDamagedTwiceInOneSecondGetsTwoNames) {
    store.reset();
    LogCapture log;
    for (int round = 0; round < 2; ++round) {
        // The rounds write different bytes, "damaged 0" and "damaged 1". Were the second file to
        // take the first one's name, one of the two contents would be gone, which the count and
        // the comparison below would show.
        WriteBytes(File(), "damaged " + std::to_string(round));
        PreferenceStore reopened(File());
        EXPECT_TRUE(reopened.IsPersistent());
    }
    const auto aside = FilesStartingWith(folder.Path(), "prefs.db.damaged-");
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_NE(ReadBytes(aside[0]), ReadBytes(aside[1]));
}

TEST_F(PreferenceStoreTest, WithoutAUsableFolderValuesStayInMemoryAndSavesFail) {
    store.reset();
    // An ordinary file stands where the folder should be, so nothing can be created below it.
    // Unlike permissions, this also stops a test run as root.
    WriteBytes(folder.Path() / "not a folder", "x");
    LogCapture log;
    PreferenceStore memoryOnly(folder.Path() / "not a folder" / "prefs.db");
    EXPECT_FALSE(memoryOnly.IsPersistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("not a folder"), std::string::npos);

    memoryOnly.SetInt("key", 3);
    EXPECT_FALSE(memoryOnly.Save());
    EXPECT_EQ(memoryOnly.GetInt("key"), 3);
    // A failed save must leave the change marked as unsaved, while the value itself stays
    // readable.
    EXPECT_TRUE(memoryOnly.HasUnsavedChanges());
    // Said once, at the opening.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ReadBytes(folder.Path() / "not a folder"), "x");
}

TEST_F(PreferenceStoreTest, ASaveThatFailsIsSaidOnceAndTriedAgainLater) {
    // Another writer holds the file for longer than a save waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's saves
    // find the database locked and the later ROLLBACK leaves no trace in the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    store->SetInt("sounds_enabled", 1);
    EXPECT_FALSE(store->Save());
    store->SetInt("vibro_enabled", 1);
    EXPECT_FALSE(store->Save());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Preferences could not be saved to " + QuotedPath(File()) +
                                       " (database is locked); later failures to save are not "
                                       "repeated");

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // One successful save must write both keys, which shows that neither failed attempt dropped
    // its change.
    EXPECT_TRUE(store->Save());
    Reopen();
    EXPECT_EQ(store->GetInt("sounds_enabled"), 1);
    EXPECT_EQ(store->GetInt("vibro_enabled"), 1);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

namespace fs = std::filesystem;

// An intact file that the player may not change, as permissions set it up: what the store makes of
// it, seen from a process to which the permissions apply.
struct Lockout {
    const char* name;
    fs::perms file;
    fs::perms folder;
    // What the store still reads from the file.
    bool readable;
    // Part of the one line that the log says.
    const char* said;
};

class LockedFileTest : public PreferenceStoreTest, public ::testing::WithParamInterface<Lockout> {
protected:
    void TearDown() override {
        // Let the folder's own clean-up in again.
        fs::permissions(folder.Path(), fs::perms::owner_all);
        // Comes after the folder's permissions, because a path below a folder can be resolved only
        // when the folder may be entered.
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    }
};

TEST_P(LockedFileTest, IsUsedAsFarAsItCanBeAndNeverMovedAside) {
    store->SetInt("license_agreement_shown", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    // Taken while the file is still readable, to be compared with its content after the locked
    // run.
    const std::string bytes = ReadBytes(File());
    fs::permissions(File(), GetParam().file);
    fs::permissions(folder.Path(), GetParam().folder);

    // Runs in a process without privileges, because root would pass over the permissions and the
    // file would not be locked at all. The report has the values and the save's result on its
    // first line, then one line for each log entry.
    const std::string report = Testing::InUnprivilegedProcess([&] {
        LogCapture log;
        PreferenceStore locked(File());
        std::string seen = "agreement " + std::to_string(locked.GetInt("license_agreement_shown"));
        locked.SetInt("license_agreement_shown", 0);
        seen += locked.Save() ? ", saved" : ", not saved";
        for (const LogLine& line : log.Lines()) {
            seen +=
                std::string(line.level == LogLevel::Error ? "\nerror: " : "\nother: ") + line.text;
        }
        return seen;
    });

    const std::string expected =
        std::string(GetParam().readable ? "agreement 1" : "agreement 0") + ", not saved\nerror: ";
    ASSERT_EQ(report.substr(0, expected.size()), expected) << report;
    // The expected start ends inside the first log line, so a further line break would mean a
    // second entry.
    EXPECT_EQ(report.find('\n', expected.size()), std::string::npos) << report;
    EXPECT_NE(report.find(QuotedPath(File())), std::string::npos) << report;
    EXPECT_NE(report.find(GetParam().said), std::string::npos) << report;
    EXPECT_NE(report.find("changes will not be kept"), std::string::npos) << report;
    fs::permissions(folder.Path(), fs::perms::owner_all);
    fs::permissions(File(), fs::perms::owner_read);
    EXPECT_EQ(ReadBytes(File()), bytes);
    // The trailing dot matches names such as "prefs.db.damaged-" but not side files such as
    // "prefs.db-wal", so this looks only for copies moved aside.
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.").empty());
}

constexpr fs::perms Everyone = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
constexpr fs::perms ReadAndEnter = fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms ReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms ReadWrite =
    ReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

// In the ReadOnlyFolder case the file itself may be written, but SQLite needs to create its
// journal beside it, which the folder forbids. In the UnreadableFile case the stored 1 cannot be
// seen, so the report starts with "agreement 0".
INSTANTIATE_TEST_SUITE_P(
    Permissions, LockedFileTest,
    ::testing::Values(Lockout{"ReadOnlyFile", ReadOnly, Everyone, true, "cannot be written"},
                      Lockout{"ReadOnlyFolder", ReadWrite, ReadAndEnter, true, "cannot be written"},
                      Lockout{"UnreadableFile", fs::perms::none, Everyone, false,
                              "cannot be read (Permission denied); it is left untouched"}),
    [](const ::testing::TestParamInfo<Lockout>& row) { return std::string(row.param.name); });

// A test's name for the file that a suffix picks: the preference file itself, or one of its
// journals.
std::string SuffixName(const ::testing::TestParamInfo<const char*>& row) {
    // GoogleTest allows neither empty names nor dashes in them, so "" becomes "File" and "-wal"
    // becomes "wal".
    return *row.param == '\0' ? std::string("File") : std::string(row.param + 1);
}

// A link where the file or one of its journals goes would have SQLite open whatever it points at.
class LinkedFileTest : public PreferenceStoreTest,
                       public ::testing::WithParamInterface<const char*> {};

TEST_P(LinkedFileTest, IsNotFollowed) {
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    const fs::path victim = folder.Path() / "victim";
    WriteBytes(victim, "precious");
    // The suffix is joined to the file's name as text, since the path operator / would make it a
    // component below the file. An empty suffix gives the file itself.
    const fs::path link = fs::path(File().native() + GetParam());
    // For the empty suffix this removes the saved file to make room for the link. When nothing is
    // there, remove returns false and does not fail.
    fs::remove(link);
    fs::create_symlink(victim, link);

    LogCapture log;
    store.emplace(File());
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("written", 2);
    EXPECT_FALSE(store->Save());
    // Closing with an unsaved change is part of the test: it must neither add a log line nor write
    // through the link to the victim.
    store.reset();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Preferences file " + QuotedPath(link) +
                                       " is a symbolic link, which is not followed; preferences "
                                       "are kept in memory only and changes will not be kept");
    EXPECT_EQ(ReadBytes(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(link));
}

// A pipe where the file or one of its journals goes would have the opening wait for a writer
// for ever. The store is opened in a child process that is ended if it waits.
class FifoFileTest : public PreferenceStoreTest,
                     public ::testing::WithParamInterface<const char*> {};

TEST_P(FifoFileTest, IsNotOpenedAndTheValuesStayInMemory) {
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    const fs::path fifo = fs::path(File().native() + GetParam());
    // mkfifo fails when the name is taken, as it is by the saved file when the suffix is empty.
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const std::string report = Testing::InChildProcess(
        [&] {
            LogCapture log;
            PreferenceStore opened(File());
            std::string seen = opened.IsPersistent() ? "on disk" : "in memory";
            seen += ", kept " + std::to_string(opened.GetInt("kept"));
            opened.SetInt("written", 2);
            seen += opened.Save() ? ", saved" : ", not saved";
            for (const LogLine& line : log.Lines()) {
                seen += std::string(line.level == LogLevel::Error ? "\nerror: " : "\nother: ") +
                        line.text;
            }
            return seen;
        },
        5);

    // "kept 0" is expected for each suffix: with a pipe in place of a side file, the intact main
    // file with its saved 1 is not read either.
    EXPECT_EQ(report, "in memory, kept 0, not saved\nerror: Preferences file " + QuotedPath(fifo) +
                          " is not a regular file, which is not opened; preferences are kept "
                          "in memory only and changes will not be kept");
    // symlink_status looks at the entry without opening it, so this check cannot block on the
    // pipe.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.").empty());
}

INSTANTIATE_TEST_SUITE_P(Fifos, FifoFileTest, ::testing::Values("", "-journal", "-wal", "-shm"),
                         &SuffixName);

// A home folder moved to another disk and linked back is common: links above the file are the
// player's own and are followed.
struct LinkedFolder {
    const char* name;
    // Where the link goes in, from the temporary folder, and where the file is, from the link.
    const char* link;
    // For example, with the link "home/player" and ".local/share/boxing" below it, the file ends
    // up as real/.local/share/boxing/prefs.db.
    const char* below;
};

class LinkedFolderTest : public PreferenceStoreTest,
                         public ::testing::WithParamInterface<LinkedFolder> {};

TEST_P(LinkedFolderTest, KeepsItsValues) {
    store.reset();
    const fs::path real = folder.Path() / "real";
    fs::create_directories(real);
    const fs::path link = folder.Path() / GetParam().link;
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(real, link);
    // Only "real" exists behind the link. The folders below it are not made here, so in the home
    // folder case the store has to create them through the link.
    const fs::path file = link / GetParam().below / "prefs.db";

    LogCapture log;
    std::optional<PreferenceStore> linked(std::in_place, file);
    EXPECT_TRUE(linked->IsPersistent());
    linked->SetInt("kept", 7);
    EXPECT_TRUE(linked->Save());
    linked.reset();
    linked.emplace(file);
    EXPECT_TRUE(linked->IsPersistent());
    EXPECT_EQ(linked->GetInt("kept"), 7);
    // The message after << is evaluated only when the expectation fails, so indexing the first
    // line is valid there: the log is then not empty.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    // Looks from the real folder, to show that the file landed behind the link and is no link
    // itself.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(real / GetParam().below / "prefs.db")));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedFolderTest,
    ::testing::Values(LinkedFolder{"TheDataFolder", "boxing", "."},
                      LinkedFolder{"AHomeFolder", "home/player", ".local/share/boxing"}),
    [](const ::testing::TestParamInfo<LinkedFolder>& row) { return std::string(row.param.name); });

TEST_F(PreferenceStoreTest, AKeyFromTheFileIsQuotedAndShortenedInTheLog) {
    store->SetInt("fine", 1);
    ASSERT_TRUE(store->Save());
    store.reset();
    // A row of a type this store never writes, under a key made to break a log line.
    const std::string key = "a\nb\x1b[2J" + std::string(500, 'k');
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &connection), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(connection, "INSERT INTO entries VALUES (?1, 9, 0)", -1, &insert,
                                 nullptr),
              SQLITE_OK);
    // The key is bound with its explicit size and copied by SQLite, so it reaches the row byte for
    // byte, control characters included.
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
    sqlite3_finalize(insert);
    sqlite3_close(connection);

    LogCapture log;
    store.emplace(File());
    // One row that cannot be used must not cost the others: the file stays in use and "fine" is
    // still read.
    EXPECT_EQ(store->GetInt("fine"), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The key has 7 bytes before the 500 letters, hence 507. The log shows the first 80 bytes,
    // which are those 7 and 73 letters, with the line break and the escape byte written as \n and
    // \x1b so that the entry stays on one line.
    EXPECT_EQ(log.Lines()[0].text, "Preferences file " + QuotedPath(File()) +
                                       ": the value of key 'a\\nb\\x1b[2J" + std::string(73, 'k') +
                                       "'... (507 bytes) has an unknown type and is ignored");
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedFileTest, ::testing::Values("", "-wal", "-journal"),
                         &SuffixName);

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Runs of the player, to whom permissions apply, on a file that was once write-protected.
class ReadOnlyRunTest : public PreferenceStoreTest {
protected:
    void SetUp() override {
        store->SetInt("license_agreement_shown", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        // The player may be another user than the one who made the folder, and needs to create and
        // remove side files in it.
        fs::permissions(folder.Path(), fs::perms::all);
    }

    // One run as the player: what it reads, whether it saves `value`, the log lines of the run,
    // one a line, and what a fresh store reads back afterwards.
    std::string RunAsPlayer(int value) const {
        const fs::path file = File();
        return Testing::InUnprivilegedProcess([&] {
            std::string seen;
            {
                LogCapture log;
                PreferenceStore run(file);
                seen = "agreement " + std::to_string(run.GetInt("license_agreement_shown"));
                run.SetInt("sounds_enabled", value);
                seen += run.Save() ? ", saved" : ", not saved";
                // Saves a second time on purpose: after a failure this must fail again without
                // another log line, and after a success it must succeed with nothing left to
                // write.
                seen += run.Save() ? ", saved" : ", not saved";
                for (const LogLine& line : log.Lines()) {
                    seen += "\n" + line.text;
                }
            }
            // The capture has ended with the block above, so the lines of this second opening are
            // kept out of the report, and the former sink is put back afterwards.
            Log::Sink quiet = Log::SetSink({});
            // The default of -1 tells a key that never reached the file from one that was saved,
            // as both runs save positive values.
            seen += "\nthen " + std::to_string(PreferenceStore(file).GetInt("sounds_enabled", -1));
            Log::SetSink(std::move(quiet));
            return seen;
        });
    }

    std::vector<std::string> SideFiles() const {
        std::vector<std::string> names;
        for (const fs::path& path : FilesStartingWith(folder.Path(), "prefs.db-")) {
            names.push_back(path.filename().string());
        }
        return names;
    }
};

constexpr fs::perms ReadableByAll =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

TEST_F(ReadOnlyRunTest, LeavesNothingBehindAndTheNextRunSaves) {
    fs::permissions(File(), ReadableByAll);
    EXPECT_EQ(RunAsPlayer(1), "agreement 1, not saved, not saved\nPreferences file " +
                                  QuotedPath(File()) +
                                  " cannot be written (it is write-protected); its preferences "
                                  "are used, but changes will not be kept\nthen -1");
    // Side files left here by the run that could not write might stand in the way of the next run,
    // which is expected to save.
    EXPECT_TRUE(SideFiles().empty()) << testing::PrintToString(SideFiles());

    fs::permissions(File(), fs::perms::all);
    EXPECT_EQ(RunAsPlayer(2), "agreement 1, saved, saved\nthen 2");
}

// Read-only side files as a reader of the write-protected file left them, owned by the player
// or by someone else.
struct Leftovers {
    const char* name;
    // Only the owner of a file, or root, may change its permissions, so this decides whether the
    // player's run can make the side files writable again.
    bool playersOwn;
    const char* run;
};

void PrintTo(const Leftovers& row, std::ostream* out) {
    *out << row.name;
}

class LeftoverSideFilesTest : public ReadOnlyRunTest,
                              public ::testing::WithParamInterface<Leftovers> {};

TEST_P(LeftoverSideFilesTest, AreMadeWritableOrSaidOnce) {
    fs::permissions(File(), ReadableByAll);
    const fs::path file = File();
    const bool playersOwn = GetParam().playersOwn;
    // Done in a child because giving up the user identity with setuid cannot be undone, and the
    // test needs its own identity for the permission changes that follow.
    const std::string planted = Testing::InChildProcess([&] {
        // Becoming nobody makes the side files the player's own. Otherwise the child keeps the
        // test's user, who then owns them. Without the privilege to switch, the returned text
        // fails the assertion on "planted".
        if (playersOwn && ::setuid(Testing::NobodyUser) != 0) {
            return std::string("cannot become nobody");
        }
        sqlite3* reader = nullptr;
        const std::string uri = "file:" + file.string() + "?mode=ro";
        std::string seen =
            sqlite3_open_v2(uri.c_str(), &reader, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) == SQLITE_OK
                ? "opened"
                : "not opened";
        // Opening alone touches little, as SQLite puts off its work on the file until the first
        // statement. It is this read that brings the side files into being.
        seen +=
            sqlite3_exec(reader, "SELECT * FROM entries", nullptr, nullptr, nullptr) == SQLITE_OK
                ? ", read"
                : ", not read";
        sqlite3_close(reader);
        return seen;
    });
    ASSERT_EQ(planted, "opened, read");
    for (const fs::path& side :
         {fs::path(File().native() + "-wal"), fs::path(File().native() + "-shm")}) {
        ASSERT_TRUE(fs::exists(side));
        fs::permissions(side, ReadableByAll);
    }
    // The main file may be written again while its side files stay read-only, so these alone
    // decide how the next run goes.
    fs::permissions(File(), fs::perms::all);

    std::string expected = GetParam().run;
    for (const auto& [marker, path] : {std::pair<std::string, fs::path>{"<file>", File()},
                                       {"<wal>", File().native() + "-wal"},
                                       {"<shm>", File().native() + "-shm"}}) {
        // The search goes on from where the path was put in, so it comes to an end because a
        // quoted path does not contain the marker.
        for (std::size_t at = 0; (at = expected.find(marker, at)) != std::string::npos;) {
            expected.replace(at, marker.size(), QuotedPath(path));
        }
    }
    EXPECT_EQ(RunAsPlayer(2), expected);
}

// The player's own leftovers are repaired one by one, with a line for each, and the value 2 is
// stored. With someone else's, the run names just the first obstacle, <wal>, and falls back to
// reading, so the last line is "then -1".
INSTANTIATE_TEST_SUITE_P(
    Owners, LeftoverSideFilesTest,
    ::testing::Values(
        Leftovers{"ThePlayers", true,
                  "agreement 1, saved, saved\nPreferences file <file>: its side file <wal> "
                  "was left read-only, by a run that could not write, and is made writable "
                  "again\nPreferences file <file>: its side file <shm> was left read-only, "
                  "by a run that could not write, and is made writable again\nthen 2"},
        Leftovers{"SomeoneElses", false,
                  "agreement 1, not saved, not saved\nPreferences file <file> cannot be written "
                  "(its side file <wal> is read-only); its preferences are used, but "
                  "changes will not be kept\nthen -1"}),
    [](const ::testing::TestParamInfo<Leftovers>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace Engine
