#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine {
namespace {

// Sets an environment variable (or removes it, for nothing) and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _previous = old;
        }
        Apply(value);
    }
    ~ScopedVariable() { Apply(_previous); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    const char* _name;
    std::optional<std::string> _previous;
};

struct EnvironmentCase {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST(DataDirectoryTest, FollowsTheXdgRules) {
    const EnvironmentCase cases[] = {
        {"/data/home", "/home/player", "/data/home/boxing"},
        {std::nullopt, "/home/player", "/home/player/.local/share/boxing"},
        {"", "/home/player", "/home/player/.local/share/boxing"},
        // A relative XDG_DATA_HOME is to be ignored, as the rules say.
        {"relative/data", "/home/player", "/home/player/.local/share/boxing"},
    };
    for (const EnvironmentCase& c : cases) {
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(c.expected))
            << c.dataHome.value_or("(unset)");
    }
}

TEST(PlayerPrefsTest, TheHostsFolderReplacesTheDefaultAndMovingSavesTheOldStore) {
    Testing::TemporaryFolder first;
    Testing::TemporaryFolder second;
    ScopedVariable dataHome("XDG_DATA_HOME", first.Path().string());
    PlayerPrefs::SetDataDirectory({});
    EXPECT_EQ(PlayerPrefs::FilePath(), first.Path() / "boxing" / "prefs.db");

    PlayerPrefs::SetDataDirectory(second.Path());
    EXPECT_EQ(PlayerPrefs::FilePath(), second.Path() / "prefs.db");
    PlayerPrefs::SetInt("unsaved", 7);
    PlayerPrefs::SetDataDirectory(first.Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));

    PlayerPrefs::SetDataDirectory(second.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 7);
    PlayerPrefs::Close();
    EXPECT_TRUE(std::filesystem::exists(second.Path() / "prefs.db"));
    PlayerPrefs::SetDataDirectory({});
}

}  // namespace
}  // namespace Engine
