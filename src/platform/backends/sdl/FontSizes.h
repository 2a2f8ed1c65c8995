#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace Engine::Sdl {

// The font of every label (FontFile), opened once per pixel size as text asks for it. A font that
// cannot be opened is said once in the log, and its text is not drawn.
class FontSizes {
public:
    static constexpr int Largest = 512;

    FontSizes();
    ~FontSizes();
    FontSizes(const FontSizes&) = delete;
    FontSizes& operator=(const FontSizes&) = delete;

    // The size is clamped to 1..Largest; nullptr when there is no font.
    TTF_Font* At(int pixelSize);

private:
    struct Closer {
        void operator()(TTF_Font* font) const;
    };

    std::optional<std::filesystem::path> _path;
    bool _missingReported = false;
    std::unordered_map<int, std::unique_ptr<TTF_Font, Closer>> _fonts;
};

}  // namespace Engine::Sdl
