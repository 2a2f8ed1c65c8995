#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A file of the asset folder as read: its bytes, or why there are none, in words that name it.
struct AssetText {
    std::optional<std::string> text;
    std::string error;
    // The file is simply not there, which some callers take as "none" rather than as a fault.
    bool missing = false;
};

// Where the data the engine loads lives (animators, localization tables, sprites): the folder
// named by the environment variable BOXING_ASSETS when it is set (for development), else
// share/boxing beside the bin/ folder of the executable (an installed game), else the source
// tree's assets/ (a build run where it was built). A host may point it elsewhere.
//
// Every asset file is read through Read, which takes a reference written in a data file as
// hostile: only a relative path that stays inside the folder, to a regular file of at most
// MaxFileBytes, is read, so that a scene cannot make the game read /etc/passwd or /dev/zero.
class Assets {
public:
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{64} * 1024 * 1024;

    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    // Goes up at every SetRoot: what was made of the files of an earlier folder is not this
    // one's (see AssetCache.h).
    static std::uint64_t FolderGeneration();
    static std::filesystem::path PathOf(std::string_view relative);
    // Why `relative` is no reference to a file inside the folder (it names the path, quoted), or
    // nothing when it is one.
    static std::optional<std::string> RefusedReference(std::string_view relative);
    static AssetText Read(std::string_view relative);
    // The whole file as text, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(std::string_view relative);
};

}  // namespace Engine
