/*
 * Checks the stored settings at two levels: what Storage writes is read back through PlayerPrefs
 * beneath it, or the other way round, so that the stored form is fixed as well as the round trip.
 * PlayerPrefs is one store for the whole process, so each test points it at a temporary folder of
 * its own. Closing it makes the next access read the file again, which stands for a new start of
 * the game. The event tests also subscribe to Storage's static events and have to unsubscribe
 * before the fixture is destroyed.
 */
#include "base/tools/Storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TemporaryFolder.h"

namespace BaseModule::Tools {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PlayerPrefs;
using IntArray = std::vector<std::int32_t>;

constexpr const char* ParseProblem = "Problem with parse int array";

class StorageTest : public ::testing::Test {
protected:
    // Has to come before the first access to a setting, so that the test reads and writes in its
    // own folder.
    void SetUp() override { PlayerPrefs::SetDataDirectory(folder.Path()); }
    // Runs before the fixture's members are destroyed, so the store is turned away from the folder
    // while the folder still exists.
    void TearDown() override { PlayerPrefs::SetDataDirectory({}); }

    // As at the next start of the game: what is unsaved is saved, and the file is read again.
    static void Reopen() { PlayerPrefs::Close(); }

    Engine::Testing::TemporaryFolder folder;
};

TEST_F(StorageTest, AFreshInstallationHasTheDefaults) {
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    EXPECT_TRUE(Storage::SoundsEnabled());
    EXPECT_TRUE(Storage::VibroEnabled());
    // Both defaults are tried, so a fixed answer for absent keys could not pass.
    EXPECT_TRUE(Storage::GetBool("absent", true));
    EXPECT_FALSE(Storage::GetBool("absent", false));
    EXPECT_EQ(Storage::GetInt("absent", -4), -4);
    EXPECT_EQ(Storage::GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(Storage::GetString("absent", "def"), "def");
}

TEST_F(StorageTest, OnlyAStoredOneReadsAsTrue) {
    const struct {
        std::int32_t stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written beneath Storage, because its own boolean setters store nothing but 1 and 0 and
        // could not produce the 2 and the -1.
        PlayerPrefs::SetInt(Storage::LicenseAgreementShownKey, c.stored);
        PlayerPrefs::SetInt(Storage::SoundsEnabledKey, c.stored);
        PlayerPrefs::SetInt(Storage::VibroEnabledKey, c.stored);
        PlayerPrefs::SetInt("custom", c.stored);
        EXPECT_EQ(Storage::LicenseAgreementWasShown(), c.expected);
        EXPECT_EQ(Storage::SoundsEnabled(), c.expected);
        EXPECT_EQ(Storage::VibroEnabled(), c.expected);
        // The default is true, and 0, 2 and -1 still read as false: the default stands in for an
        // absent key and not for an unusual value.
        EXPECT_EQ(Storage::GetBool("custom", true), c.expected);
    }
}

TEST_F(StorageTest, BooleansAreStoredAsOneAndZero) {
    for (const bool value : {true, false}) {
        Storage::SetLicenseAgreementWasShown(value);
        Storage::SetSoundsEnabled(value);
        Storage::SetVibroEnabled(value);
        Storage::SetBool("custom", value);
        const std::int32_t expected = value ? 1 : 0;
        for (const std::string_view key :
             {Storage::LicenseAgreementShownKey, Storage::SoundsEnabledKey,
              Storage::VibroEnabledKey, std::string_view("custom")}) {
            // The default 99 is neither of the two stored values, so a key that was not written at
            // all would show.
            EXPECT_EQ(PlayerPrefs::GetInt(key, 99), expected) << key;
        }
    }
}

TEST_F(StorageTest, EveryWriteIsSavedAndSurvivesAReopening) {
    // Each value differs from what the reads below would give for an absent key, so a lost write
    // cannot pass unnoticed.
    const std::function<void()> writes[] = {
        [] { Storage::SetLicenseAgreementWasShown(true); },
        [] { Storage::SetSoundsEnabled(false); },
        [] { Storage::SetVibroEnabled(false); },
        [] { Storage::SetString("string", "text"); },
        [] { Storage::SetInt("int", -7); },
        [] { Storage::SetFloat("float", 0.25f); },
        [] { Storage::SetBool("bool", true); },
        [] {
            Storage::SetArray("array", IntArray{5, 6});
        },
    };
    // Checked after each write and not once at the end, where a later write that saves would also
    // save an earlier one that did not. The reopening alone would not show it either, since
    // closing saves whatever is left.
    for (const auto& write : writes) {
        write();
        EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
    }
    Reopen();
    EXPECT_TRUE(Storage::LicenseAgreementWasShown());
    EXPECT_FALSE(Storage::SoundsEnabled());
    EXPECT_FALSE(Storage::VibroEnabled());
    EXPECT_EQ(Storage::GetString("string", ""), "text");
    EXPECT_EQ(Storage::GetInt("int", 0), -7);
    EXPECT_EQ(Storage::GetFloat("float", 0.0f), 0.25f);
    EXPECT_TRUE(Storage::GetBool("bool", false));
    EXPECT_EQ(Storage::GetArray("array"), (IntArray{5, 6}));
}

TEST_F(StorageTest, ArraysAreStoredAsSpaceSeparatedDecimals) {
    const struct {
        IntArray array;
        std::string text;
    } cases[] = {
        {{3, -1, 20}, "3 -1 20"},
        {{7}, "7"},
        {{}, ""},
        {{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
         "-2147483648 2147483647"},
    };
    for (const auto& c : cases) {
        Storage::SetArray("array", c.array);
        // An empty array is stored as an empty text under its key and does not remove the key, for
        // which "absent" would come back.
        EXPECT_EQ(PlayerPrefs::GetString("array", "absent"), c.text);
    }
    Storage::SetArray("array", IntArray{3, -1, 20});
    EXPECT_EQ(Storage::GetArray("array", IntArray{9}), (IntArray{3, -1, 20}));
}

TEST_F(StorageTest, StoredTextDecodesOnlyWhenEveryPieceIsANumber) {
    // Exactly one space separates two pieces, so a double space or one at either end leaves an
    // empty piece, which is no number. Signs and leading zeros are accepted: "+7 -0 007" gives 7,
    // 0 and 7. A value one beyond either 32-bit limit fails the whole text, including the pieces
    // that were read before it.
    const struct {
        std::string text;
        std::optional<IntArray> decoded;  // nothing: the text does not decode
    } cases[] = {
        {"3 -1 20", IntArray{3, -1, 20}},
        {"+7 -0 007", IntArray{7, 0, 7}},
        {"2147483647 -2147483648", IntArray{2147483647, -2147483647 - 1}},
        {"", std::nullopt},
        {"1  2", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1 x", std::nullopt},
        {"+-7", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"1\t2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        PlayerPrefs::SetString("array", c.text);
        LogCapture log;
        // 42 is in none of the texts, so it would be recognised if the default came back for a
        // text that does not decode.
        const std::optional<IntArray> read = Storage::GetArray("array", IntArray{42});
        if (c.decoded) {
            EXPECT_EQ(read, c.decoded);
            EXPECT_TRUE(log.Lines().empty());
        } else {
            // Neither the default nor a partial result.
            EXPECT_EQ(read, IntArray{});
            EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{LogLevel::Info, ParseProblem}}));
            // Reading does not repair or remove the text, so what could not be decoded is still
            // there afterwards.
            EXPECT_EQ(PlayerPrefs::GetString("array", "gone"), c.text);
        }
    }
}

TEST_F(StorageTest, AnAbsentArrayGivesTheDefaultAsPassed) {
    LogCapture log;
    EXPECT_EQ(Storage::GetArray("absent", IntArray{1, 2}), (IntArray{1, 2}));
    EXPECT_EQ(Storage::GetArray("absent", IntArray{}), IntArray{});
    // Without a default the result is no array at all, which differs from the empty array given
    // for a text that does not decode. An absent key is also not logged as a problem.
    EXPECT_EQ(Storage::GetArray("absent"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

// Records what a subscriber saw when it was called, including whether the write was saved by then.
struct Observed {
    bool value;
    bool soundsEnabled;
    bool vibroEnabled;
    bool saved;
    // Lets the tests compare whole lists, and with them the number and the order of the calls.
    bool operator==(const Observed&) const = default;
};

class StorageEventTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        // The switches are read again inside the call, so an event raised before its value was
        // written would record the old value.
        soundToken = Storage::OnSoundEnableChanged.Subscribe([this](bool value) {
            sound.push_back({value, Storage::SoundsEnabled(), Storage::VibroEnabled(),
                             !PlayerPrefs::Store().HasUnsavedChanges()});
        });
        vibroToken = Storage::OnVibroEnableChanged.Subscribe([this](bool value) {
            vibro.push_back({value, Storage::SoundsEnabled(), Storage::VibroEnabled(),
                             !PlayerPrefs::Store().HasUnsavedChanges()});
        });
    }
    // The events are static and outlive the fixture, while the subscribers hold a pointer to it.
    // One left behind would be called by the next test's write with a destroyed object.
    void TearDown() override {
        Storage::OnSoundEnableChanged.Unsubscribe(soundToken);
        Storage::OnVibroEnableChanged.Unsubscribe(vibroToken);
        StorageTest::TearDown();
    }

    Engine::EventToken soundToken;
    Engine::EventToken vibroToken;
    std::vector<Observed> sound;
    std::vector<Observed> vibro;
};

TEST_F(StorageEventTest, EachSwitchRaisesItsOwnEventAfterSaving) {
    Storage::SetSoundsEnabled(false);
    Storage::SetVibroEnabled(false);
    // The same value again still saves and still raises.
    Storage::SetSoundsEnabled(true);
    Storage::SetSoundsEnabled(true);
    // The first entry still has vibro on, because that switch is only turned off afterwards; the
    // two later ones see it off.
    EXPECT_EQ(sound, (std::vector<Observed>{{false, false, true, true},
                                            {true, true, false, true},
                                            {true, true, false, true}}));
    EXPECT_EQ(vibro, (std::vector<Observed>{{false, false, false, true}}));
}

TEST_F(StorageEventTest, OtherWritesOfTheSameKeysRaiseNothing) {
    // The events belong to SetSoundsEnabled and SetVibroEnabled and not to the keys, so the same
    // keys written by another setter or removed by Clear notify nobody.
    Storage::SetBool(Storage::SoundsEnabledKey, false);
    Storage::SetBool(Storage::VibroEnabledKey, false);
    Storage::SetInt(Storage::SoundsEnabledKey, 1);
    Storage::SetLicenseAgreementWasShown(true);
    Storage::Clear();
    EXPECT_TRUE(sound.empty());
    EXPECT_TRUE(vibro.empty());
}

TEST_F(StorageTest, ClearRemovesEveryKeyAndTheDefaultsComeBack) {
    Storage::SetLicenseAgreementWasShown(true);
    Storage::SetSoundsEnabled(false);
    Storage::SetVibroEnabled(false);
    Storage::SetString("other", "x");
    // Written without Storage, so its removal shows that Clear empties the whole store and not
    // just the keys that Storage knows.
    PlayerPrefs::SetInt("fs_visit", 1700000000);
    Storage::Clear();
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    EXPECT_TRUE(Storage::SoundsEnabled());
    EXPECT_TRUE(Storage::VibroEnabled());
    EXPECT_FALSE(PlayerPrefs::HasKey("fs_visit"));
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    // Not saved by Clear itself, but by the orderly close that follows.
    EXPECT_TRUE(PlayerPrefs::Store().HasUnsavedChanges());
    Reopen();
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    EXPECT_FALSE(PlayerPrefs::HasKey("fs_visit"));
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
}

TEST_F(StorageTest, ADamagedFileGivesAFreshStartAndIsKept) {
    const std::filesystem::path file = folder.Path() / PlayerPrefs::FileName;
    // Written before any setting is read, because the store keeps an open file and the damage has
    // to be there when it is opened.
    Engine::Testing::WriteBytes(file, "not a preference file");
    LogCapture log;
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    EXPECT_TRUE(Storage::SoundsEnabled());
    // Two settings were read but one line is logged: the damage is reported when the file is
    // opened and not at each read.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos);
    // Only the start of the name is checked, since what follows it is not fixed here. The damaged
    // bytes must be kept in it unchanged.
    const auto aside = Engine::Testing::FilesStartingWith(folder.Path(), "prefs.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Engine::Testing::ReadBytes(aside[0]), "not a preference file");

    // A write that survives a reopening shows that the fresh file works as an ordinary one and is
    // not set aside again.
    Storage::SetLicenseAgreementWasShown(true);
    Reopen();
    EXPECT_TRUE(Storage::LicenseAgreementWasShown());
}

TEST_F(StorageTest, TheAgreementSurvivesAProcessKilledRightAfterTheWrite) {
    PlayerPrefs::Close();  // a connection must not be shared across fork
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Storage::SetLicenseAgreementWasShown(true);
        // SIGKILL cannot be caught, so no destructor or closing runs in the child. Only what the
        // write itself has saved can reach the file.
        raise(SIGKILL);
        // Reached only if the signal could not be raised. It ends the child without running the
        // rest of the test a second time, and the check of the status below then fails.
        _exit(1);
    }
    int status = 0;
    // Waiting also makes sure that the child has finished with the file before it is read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // The store was closed before the fork, so this read opens the file anew and sees what the
    // child left in it.
    EXPECT_TRUE(Storage::LicenseAgreementWasShown());
}

}  // namespace
}  // namespace BaseModule::Tools
