#include "platform/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace Engine {
namespace {

// The XDG base directory rules ignore relative values: they would depend on where the game was
// started from.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeDirectory() {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) {
        return home;
    }
    // A service started without HOME still has an entry in the user database.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        std::filesystem::path fromDatabase(entry->pw_dir);
        if (fromDatabase.is_absolute()) {
            return fromDatabase;
        }
    }
    return {};
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        const std::filesystem::path home = HomeDirectory();
        if (home.empty()) {
            return {};
        }
        base = home / ".local" / "share";
    }
    return base / ApplicationFolderName;
}

}  // namespace Engine
