#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/QuotedText.h"
#include "platform/device/DeviceIdentifier.h"
#include "platform/device/SystemInfo.h"
#include "platform/device/WriteSignals.h"
#include "platform/prefs/ChildProcess.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/ScopedVariable.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine {
namespace {

using Testing::ReadBytes;
using Testing::WriteBytes;

constexpr const char* MachineId = "0123456789abcdef0123456789abcdef";

bool IsIdentifier(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

class DeviceIdentifierTest : public ::testing::Test {
protected:
    DeviceIdentifierSources Sources(std::vector<std::string> machineIdContents) {
        DeviceIdentifierSources sources;
        for (std::size_t i = 0; i < machineIdContents.size(); ++i) {
            const auto path = folder.Path() / ("machine-id-" + std::to_string(i));
            WriteBytes(path, machineIdContents[i]);
            sources.machineIdFiles.push_back(path);
        }
        sources.machineIdFiles.push_back(folder.Path() / "missing-machine-id");
        sources.dataDirectory = folder.Path() / "data" / "boxing";
        sources.applicationIdentifier = "com.zel.boxing";
        return sources;
    }
    Testing::TemporaryFolder folder;
};

TEST_F(DeviceIdentifierTest, MachineIdIsHashedWithTheApplicationNeverSentAsIs) {
    DeviceIdentifierSources sources = Sources({std::string(MachineId) + "\n"});
    const std::string identifier = MakeDeviceIdentifier(sources);
    // HMAC-SHA256 keyed with the machine id's 16 bytes over the application id, first 16 bytes.
    EXPECT_EQ(identifier, "24823bce915601bceb0ab65ec2d8115f");
    EXPECT_EQ(MakeDeviceIdentifier(sources), identifier);
    EXPECT_FALSE(std::filesystem::exists(sources.dataDirectory));

    sources.applicationIdentifier = "com.zel.other";
    EXPECT_NE(MakeDeviceIdentifier(sources), identifier);
    EXPECT_NE(MakeDeviceIdentifier(Sources({"fedcba9876543210fedcba9876543210"})), identifier);
}

TEST_F(DeviceIdentifierTest, UnusableMachineIdFilesAreSkipped) {
    const std::string expected = MakeDeviceIdentifier(Sources({MachineId}));
    for (const char* unusable :
         {"", "uninitialized\n", "00000000000000000000000000000000\n",
          "0123456789abcdef0123456789abcde\n", "0123456789abcdef0123456789abcdeg\n"}) {
        EXPECT_EQ(MakeDeviceIdentifier(Sources({unusable, std::string(MachineId) + "\n"})),
                  expected)
            << unusable;
    }
}

TEST_F(DeviceIdentifierTest, WithoutMachineIdAMadeUpIdentifierIsKept) {
    const DeviceIdentifierSources sources = Sources({"uninitialized\n"});
    const std::string made = MakeDeviceIdentifier(sources);
    EXPECT_TRUE(IsIdentifier(made)) << made;
    EXPECT_EQ(ReadBytes(sources.dataDirectory / "device-id"), made + "\n");
    EXPECT_EQ(MakeDeviceIdentifier(sources), made);
}

TEST_F(DeviceIdentifierTest, ADamagedKeptIdentifierIsReplaced) {
    const DeviceIdentifierSources sources = Sources({});
    std::filesystem::create_directories(sources.dataDirectory);
    WriteBytes(sources.dataDirectory / "device-id", "not an id\n");
    LogCapture log;
    const std::string made = MakeDeviceIdentifier(sources);
    EXPECT_TRUE(IsIdentifier(made)) << made;
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(MakeDeviceIdentifier(sources), made);
}

TEST_F(DeviceIdentifierTest, AnIdentifierThatCannotBeKeptStillServesWithAWarning) {
    DeviceIdentifierSources blocked = Sources({});
    WriteBytes(folder.Path() / "file", "a file where the folder should be");
    blocked.dataDirectory = folder.Path() / "file" / "boxing";
    DeviceIdentifierSources nowhere = Sources({});
    nowhere.dataDirectory.clear();

    for (const DeviceIdentifierSources& sources : {blocked, nowhere}) {
        LogCapture log;
        EXPECT_TRUE(IsIdentifier(MakeDeviceIdentifier(sources)));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("will change at the next start"), std::string::npos);
    }
}

// A child process whose files may not grow past a few bytes, as a full quota or a wrapper's limit
// leaves a writer: the identifier still serves, the failure is said, and nothing half written or
// temporary is left in the data directory.
TEST_F(DeviceIdentifierTest, AFileSizeLimitLeavesNoPartOfTheKeptIdentifier) {
    const DeviceIdentifierSources sources = Sources({});
    std::filesystem::create_directories(sources.dataDirectory);
    const std::string said = Testing::InChildProcess([&] {
        const rlimit limit{8, 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TurnWriteSignalsIntoErrors();
        LogCapture log;
        // A pipe is no file: the limit does not cut what the parent is told.
        std::string told = MakeDeviceIdentifier(sources) + "\n";
        for (const LogLine& line : log.Lines()) {
            told += line.text + "\n";
        }
        return told;
    });

    const std::size_t end = said.find('\n');
    ASSERT_NE(end, std::string::npos) << said;
    EXPECT_TRUE(IsIdentifier(said.substr(0, end))) << said;
    const std::string warnings = said.substr(end + 1);
    EXPECT_NE(warnings.find("Can't write the device identifier to " +
                            Engine::QuotedPath(sources.dataDirectory / "device-id")),
              std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find("it will change at the next start"), std::string::npos) << warnings;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(sources.dataDirectory)) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

TEST_F(DeviceIdentifierTest, TheMadeUpIdentifierIsPrivateAndFollowsNothingPlanted) {
    const DeviceIdentifierSources sources = Sources({});
    std::filesystem::create_directories(sources.dataDirectory);
    // Where a temporary file of a guessable name would go, a link to someone else's file.
    const auto victim = folder.Path() / "victim";
    WriteBytes(victim, "precious\n");
    for (const std::string& guess :
         {"device-id.tmp" + std::to_string(::getpid()), std::string("device-id.tmp")}) {
        std::filesystem::create_symlink(victim, sources.dataDirectory / guess);
    }
    const std::string made = MakeDeviceIdentifier(sources);
    EXPECT_EQ(ReadBytes(victim), "precious\n");
    EXPECT_EQ(ReadBytes(sources.dataDirectory / "device-id"), made + "\n");
    EXPECT_EQ(std::filesystem::status(sources.dataDirectory / "device-id").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(DeviceIdentifierTest, ItLivesInTheFolderThePreferencesWereGiven) {
    PlayerPrefs::SetDataDirectory(folder.Path() / "given");
    EXPECT_EQ(DeviceIdentifierSources::ForThisMachine("com.zel.boxing").dataDirectory,
              folder.Path() / "given");
    PlayerPrefs::SetDataDirectory({});
}

TEST_F(DeviceIdentifierTest, TheProcessWideIdentifierIsStableAndNotTheMachineId) {
    Testing::ScopedVariable dataHome("XDG_DATA_HOME", folder.Path().string());
    const std::string& identifier = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsIdentifier(identifier)) << identifier;
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), identifier);
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        EXPECT_EQ(ReadBytes(file).find(identifier), std::string::npos) << file;
    }
}

}  // namespace
}  // namespace Engine
