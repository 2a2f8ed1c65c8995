#include "platform/core/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

// The first of: the developer's BOXING_ASSETS; share/boxing beside the bin/ folder that holds the
// executable, as installed; the source tree's assets/, for a build that was never installed.
std::filesystem::path FindRoot() {
    if (const char* given = std::getenv("BOXING_ASSETS"); given != nullptr && *given != '\0') {
        return given;
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / "share" / "boxing";
        if (std::filesystem::is_directory(installed / "animators", error)) {
            return installed;
        }
    }
    return BOXING_ASSETS_DIR;
}

std::filesystem::path& RootPath() {
    static std::filesystem::path root = FindRoot();
    return root;
}

}  // namespace

const std::filesystem::path& Assets::Root() {
    return RootPath();
}

void Assets::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
}

std::filesystem::path Assets::PathOf(std::string_view relative) {
    return RootPath() / relative;
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
    std::ifstream file(PathOf(relative), std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return text.str();
}

}  // namespace Engine
