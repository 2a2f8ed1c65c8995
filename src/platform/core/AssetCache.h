#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Assets.h"

namespace Engine {

// What was made of asset files, by path, for as long as the asset folder stays the same: the
// files do not change while the game runs, but a folder pointed elsewhere (Assets::SetRoot) holds
// other files under the same paths.
template <class T>
class AssetCache {
public:
    // Null when nothing is kept under `path`.
    std::shared_ptr<const T> Find(std::string_view path) {
        ForgetAnOldFolder();
        const auto found = _kept.find(path);
        return found != _kept.end() ? found->second : nullptr;
    }
    void Keep(std::string_view path, std::shared_ptr<const T> value) {
        ForgetAnOldFolder();
        _kept.insert_or_assign(std::string(path), std::move(value));
    }

private:
    void ForgetAnOldFolder() {
        if (_folder != Assets::FolderGeneration()) {
            _kept.clear();
            _folder = Assets::FolderGeneration();
        }
    }

    std::map<std::string, std::shared_ptr<const T>, std::less<>> _kept;
    std::uint64_t _folder = Assets::FolderGeneration();
};

}  // namespace Engine
