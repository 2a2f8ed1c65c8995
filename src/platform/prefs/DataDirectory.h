#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// The folder below the user's data directory where the game keeps what it writes.
inline constexpr std::string_view ApplicationFolderName = "boxing";

// $XDG_DATA_HOME/boxing, else ~/.local/share/boxing. Empty when no home can be found at all, so
// that the caller can say so instead of writing into whatever the current directory is.
std::filesystem::path DefaultDataDirectory();

}  // namespace Engine
