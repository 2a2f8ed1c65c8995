#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

namespace Engine {

// The platform's preference store: one PreferenceStore for the whole process, in
// <data directory>/prefs.db. It is opened at the first call that needs it, in the user's data
// directory unless the host has pointed it elsewhere; Close saves and lets go of it, and the next
// call opens the file again, which is also how tests start from a folder of their own.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static constexpr std::string_view FileName = "prefs.db";

    // Where the file lives from now on (the host's --data-dir; a test's temporary folder). The
    // store open until now is saved and closed first. An empty path goes back to the default.
    static void SetDataDirectory(std::filesystem::path directory);
    // The folder set by the host, else $XDG_DATA_HOME/boxing, else ~/.local/share/boxing.
    static std::filesystem::path DataDirectory();
    static std::filesystem::path FilePath();
    // Saves what is unsaved and closes the file, as at an orderly quit.
    static void Close();

    static PreferenceStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

}  // namespace Engine
