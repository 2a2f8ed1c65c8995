#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/FontSizes.h"
#include "platform/backends/sdl/gles/GlFunctions.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine::Sdl::Gles {

// The glyphs text has needed so far, each set once by the font library at its pixel size and kept
// in one texture, so that a label is a run of quads into it. When the texture is full it starts
// afresh, and Generation() changes so that laid-out text knows its places are gone.
class GlyphAtlas {
public:
    static constexpr int Side = 1024;

    struct Glyph {
        // Where the glyph's picture lies in the texture, in texels; empty for a blank (a space).
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // Left edge of the picture from the pen, and how far the pen moves on.
        int left = 0;
        int advance = 0;
    };

    explicit GlyphAtlas(const GlFunctions& gl);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The font at a pixel size (clamped to 1..512); nullptr when there is no font, said once in
    // the log.
    TTF_Font* Font(int pixelSize) { return _fonts.At(pixelSize); }
    const Glyph& GlyphOf(TTF_Font* font, int pixelSize, char32_t codepoint);
    GLuint Texture() const { return _texture; }
    std::uint64_t Generation() const { return _generation; }

private:
    void Place(TTF_Font* font, char32_t codepoint, Glyph& glyph);
    void StartAfresh();

    const GlFunctions& _gl;
    GLuint _texture = 0;
    FontSizes _fonts;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    // Shelf packing: glyphs go left to right along a row as tall as the tallest on it.
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    std::uint64_t _generation = 1;
    std::vector<std::uint8_t> _scratch;
};

}  // namespace Engine::Sdl::Gles
