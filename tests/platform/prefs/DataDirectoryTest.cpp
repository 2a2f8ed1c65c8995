/*
 * Checks that the default data directory is built from XDG_DATA_HOME when that holds an absolute
 * path, and from .local/share under HOME otherwise.
 */
#include "platform/prefs/DataDirectory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/prefs/ScopedVariable.h"

namespace Engine {
namespace {

using Testing::ScopedVariable;

TEST(DataDirectoryTest, FollowsTheXdgRules) {
    const struct {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    } cases[] = {
        {"/data/home", "/home/player", "/data/home/boxing"},
        {std::nullopt, "/home/player", "/home/player/.local/share/boxing"},
        {"", "/home/player", "/home/player/.local/share/boxing"},
        // A relative XDG_DATA_HOME is to be ignored, as the rules say.
        {"relative/data", "/home/player", "/home/player/.local/share/boxing"},
    };
    for (const auto& c : cases) {
        // nullopt stands for an unset variable, which is a different case from an empty one. Both
        // are in place before the call that is to see them.
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(c.expected))
            << c.dataHome.value_or("(unset)");
    }
}

}  // namespace
}  // namespace Engine
