#include "platform/prefs/PlayerPrefs.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"

namespace Engine {
namespace {

struct SharedStore {
    std::filesystem::path directoryOverride;
    // Destroyed at exit like any static, which saves what is unsaved.
    std::unique_ptr<PreferenceStore> store;
};

SharedStore& Shared() {
    // The log's sink is a static too. Touching it first makes it outlive this one, so that a save
    // failing at exit can still be reported.
    static const bool logReady = (Log::SetSink(Log::SetSink({})), true);
    static SharedStore shared;
    static_cast<void>(logReady);
    return shared;
}

}  // namespace

void PlayerPrefs::SetDataDirectory(std::filesystem::path directory) {
    Close();
    Shared().directoryOverride = std::move(directory);
}

std::filesystem::path PlayerPrefs::DataDirectory() {
    const SharedStore& shared = Shared();
    return shared.directoryOverride.empty() ? DefaultDataDirectory() : shared.directoryOverride;
}

std::filesystem::path PlayerPrefs::FilePath() {
    const std::filesystem::path directory = DataDirectory();
    return directory.empty() ? directory : directory / FileName;
}

void PlayerPrefs::Close() {
    Shared().store.reset();
}

PreferenceStore& PlayerPrefs::Store() {
    SharedStore& shared = Shared();
    if (!shared.store) {
        const std::filesystem::path file = FilePath();
        if (file.empty()) {
            Log::Error(
                "Preferences have no place to live: neither XDG_DATA_HOME nor a home directory "
                "is known, so they are kept in memory only");
        }
        shared.store = std::make_unique<PreferenceStore>(file);
    }
    return *shared.store;
}

}  // namespace Engine
