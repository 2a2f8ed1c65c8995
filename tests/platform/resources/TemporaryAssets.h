#pragma once

#include <filesystem>
#include <string>

#include "platform/core/Assets.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine::Testing {

// An assets root of the test's own, for files the test writes; the old root comes back after.
class TemporaryAssets {
public:
    TemporaryAssets() : _previousRoot(Assets::Root()) { Assets::SetRoot(_folder.Path()); }
    ~TemporaryAssets() { Assets::SetRoot(_previousRoot); }
    TemporaryAssets(const TemporaryAssets&) = delete;
    TemporaryAssets& operator=(const TemporaryAssets&) = delete;

    const std::filesystem::path& Path() const { return _folder.Path(); }

    // `text` as the asset at `path`, with the folders it goes in.
    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((Path() / path).parent_path());
        WriteBytes(Path() / path, text);
    }

private:
    TemporaryFolder _folder;
    std::filesystem::path _previousRoot;
};

}  // namespace Engine::Testing
