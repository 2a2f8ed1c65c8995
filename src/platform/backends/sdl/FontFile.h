#pragma once

#include <filesystem>
#include <optional>

namespace Engine::Sdl {

// The font every label is set in: a TrueType file with Cyrillic as well as Latin letters. A font
// under assets/fonts/ wins; otherwise the DejaVu Sans of the system's font packages, looked for
// where distributions put it and then through fontconfig's fc-match.
class FontFile {
public:
    // The first that exists, or nothing.
    static std::optional<std::filesystem::path> Find();
};

}  // namespace Engine::Sdl
