#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Where the data the engine loads lives (animators, localization tables, sprites): the folder
// named by the environment variable BOXING_ASSETS when it is set (for development), else
// share/boxing beside the bin/ folder of the executable (an installed game), else the source
// tree's assets/ (a build run where it was built). A host may point it elsewhere.
class Assets {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path PathOf(std::string_view relative);
    // The whole file as text, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(std::string_view relative);
};

}  // namespace Engine
