#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Where the data the engine loads lives (animators, localization tables, sprites). The build
// points it at the source tree's assets/; a host may point it elsewhere.
class Assets {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path PathOf(std::string_view relative);
    // The whole file as text, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(std::string_view relative);
};

}  // namespace Engine
