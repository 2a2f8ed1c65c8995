#include "platform/core/Assets.h"

#include <fstream>
#include <sstream>

namespace Engine {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = BOXING_ASSETS_DIR;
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
