/*
 * Searches for a usable font from the most specific source to the loosest, and returns the first
 * candidate that is a regular file.
 */
#include "platform/backends/sdl/FontFile.h"

#include <array>
#include <string>
#include <system_error>

#include "platform/backends/sdl/HostLibraries.h"
#include "platform/core/Assets.h"

namespace Engine::Sdl {
namespace {

// The bold cut reads better over a moving scene at phone sizes; the regular one will do.
constexpr std::array<const char*, 2> FileNames{"DejaVuSans-Bold.ttf", "DejaVuSans.ttf"};
constexpr std::array<const char*, 4> SystemFolders{
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF", "/usr/share/fonts/dejavu",
    "/usr/local/share/fonts"};

// The overload with an error code makes a missing or unreadable path a plain false instead of an
// exception.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::filesystem::path> FontFile::Find() {
    for (const char* name : FileNames) {
        if (const auto own = Assets::PathOf(std::string("fonts/") + name); IsFile(own)) {
            return own;
        }
    }
    // The name is the outer loop, so a bold file in the last folder still beats a regular one in
    // the first.
    for (const char* name : FileNames) {
        for (const char* folder : SystemFolders) {
            if (const std::filesystem::path path = std::filesystem::path(folder) / name;
                IsFile(path)) {
                return path;
            }
        }
    }
    // Each pattern asks for less than the one before, but all ask for Russian coverage.
    for (const char* pattern :
         {"DejaVu Sans:bold:lang=ru", "DejaVu Sans:lang=ru", "sans:lang=ru"}) {
        if (auto found = AskFontconfig(pattern); found && IsFile(*found)) {
            return found;
        }
    }
    return std::nullopt;
}

}  // namespace Engine::Sdl
