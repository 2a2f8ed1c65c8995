#include "platform/resources/Resources.h"

#include <array>
#include <string>

#include "platform/core/Assets.h"

namespace Engine {

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
    constexpr std::array<std::string_view, 3> Extensions{".json", ".txt", ""};
    for (std::string_view extension : Extensions) {
        std::string file(path);
        file += extension;
        // A directory, a device or a file too large is no text either.
        if (std::optional<std::string> text = Assets::ReadText(file)) {
            return TextAsset{std::move(*text), std::move(file)};
        }
    }
    return std::nullopt;
}

}  // namespace Engine
