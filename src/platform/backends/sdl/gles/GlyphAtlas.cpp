/*
 * Sets glyphs through SDL_ttf and packs their coverage into a one-channel texture, shelf by shelf.
 * GlyphOf answers from the map or has Place set, pack and upload the glyph; one that finds no room
 * makes Place call StartAfresh, which empties map and texture together. References returned by
 * GlyphOf, and the positions read from them, hold only until that happens, which a caller sees by
 * comparing Generation() before and after.
 */
#include "platform/backends/sdl/gles/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace Engine::Sdl::Gles {
namespace {

// Between glyphs in the texture, so that filtering never reaches a neighbour.
constexpr int Gap = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(const GlFunctions& gl) : _gl(gl) {
    _gl.glGenTextures(1, &_texture);
    _gl.glBindTexture(GL_TEXTURE_2D, _texture);
    _gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Side, Side, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    StartAfresh();
}

GlyphAtlas::~GlyphAtlas() {
    _gl.glDeleteTextures(1, &_texture);
}

void GlyphAtlas::StartAfresh() {
    _glyphs.clear();
    _shelfX = Gap;
    _shelfY = Gap;
    _shelfHeight = 0;
    ++_generation;
    // Zeros go over the old pixels, or linear filtering would pick up remains of them in the gaps
    // between new glyphs.
    _scratch.assign(static_cast<std::size_t>(Side) * Side, 0);
    _gl.glBindTexture(GL_TEXTURE_2D, _texture);
    _gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Side, Side, GL_RED, GL_UNSIGNED_BYTE,
                        _scratch.data());
    _scratch.clear();
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphOf(TTF_Font* font, int pixelSize, char32_t codepoint) {
    // The font is not part of the key, so a size must come with the same font each time.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) {
        return found->second;
    }
    Glyph glyph;
    // Place may empty the map, so the glyph is added only afterwards. One that could not be set is
    // kept as a blank and not tried again.
    Place(font, codepoint, glyph);
    return _glyphs.emplace(key, glyph).first->second;
}

void GlyphAtlas::Place(TTF_Font* font, char32_t codepoint, Glyph& glyph) {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return;
    }
    glyph.advance = advance;
    // Set as a one-letter text, the picture starts at the pen or, for a glyph reaching back
    // past it, that far before it.
    glyph.left = std::min(minX, 0);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, white);
    if (rendered == nullptr) {
        return;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) {
        return;
    }
    const int width = surface->w;
    const int height = surface->h;
    if (width + 2 * Gap > Side || height + 2 * Gap > Side) {
        SDL_FreeSurface(surface);
        return;
    }
    if (_shelfX + width + Gap > Side) {
        _shelfX = Gap;
        _shelfY += _shelfHeight + Gap;
        _shelfHeight = 0;
    }
    // After the restart the glyph takes the first place, which the size check above has shown to
    // be large enough.
    if (_shelfY + height + Gap > Side) {
        StartAfresh();
    }
    _scratch.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // RGBA32 puts alpha in the fourth byte whatever the machine's byte order; the pitch
            // may be wider than the row.
            _scratch[static_cast<std::size_t>(row * width + column)] =
                pixels[row * surface->pitch + column * 4 + 3];
        }
    }
    SDL_FreeSurface(surface);
    _gl.glBindTexture(GL_TEXTURE_2D, _texture);
    // Rows are packed one byte per texel; with the default alignment of 4, a glyph 5 wide would be
    // read as 8 bytes a row.
    _gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    _gl.glTexSubImage2D(GL_TEXTURE_2D, 0, _shelfX, _shelfY, width, height, GL_RED, GL_UNSIGNED_BYTE,
                        _scratch.data());
    glyph.x = _shelfX;
    glyph.y = _shelfY;
    glyph.width = width;
    glyph.height = height;
    _shelfX += width + Gap;
    _shelfHeight = std::max(_shelfHeight, height);
}

}  // namespace Engine::Sdl::Gles
