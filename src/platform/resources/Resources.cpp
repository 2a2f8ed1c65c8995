#include "platform/resources/Resources.h"

#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Assets.h"

namespace Engine {

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
    constexpr std::array<std::string_view, 3> Extensions{".json", ".txt", ""};
    for (std::string_view extension : Extensions) {
        std::string file(path);
        file += extension;
        std::error_code ignored;
        // A directory opens as a stream on some systems and reads as empty text.
        if (!std::filesystem::is_regular_file(Assets::PathOf(file), ignored)) {
            continue;
        }
        if (std::optional<std::string> text = Assets::ReadText(file)) {
            return TextAsset{std::move(*text), std::move(file)};
        }
    }
    return std::nullopt;
}

}  // namespace Engine
