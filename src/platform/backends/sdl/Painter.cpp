/*
 * Plays a draw list through an SDL renderer, keeping sprite and text textures from frame to frame.
 * Paint clears the picture, then follows the commands in order, setting the clip before each:
 * triangle batches go out as geometry with a texture from Sprite, and text runs go to DrawText,
 * which gets its texture from Text. The frame counter that Paint raises stamps each text used, and
 * ForgetOldTexts reads those stamps once the commands are done. Paint does not present the result;
 * that is left to the caller.
 */
#include "platform/backends/sdl/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/backends/sdl/SpriteFile.h"
#include "platform/core/Log.h"

namespace Engine::Sdl {
namespace {

// Paint hands the vertex colours over through an SDL_Color pointer, so Color32 must match it in
// the order of its channels as well, which this does not check.
static_assert(sizeof(Color32) == sizeof(SDL_Color), "vertex colours go to SDL as they are");

// Clamps before scaling, so 1.2 gives 255 rather than wrapping round; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Anchors count along rows of three, so the remainder is the column: 5 leaves 2, the right.
// DrawText divides by 3 for the row, here 1, the middle.
int WrapAlignment(UI::TextAnchor alignment) {
    switch (static_cast<int>(alignment) % 3) {
        case 1:
            return TTF_WRAPPED_ALIGN_CENTER;
        case 2:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

}  // namespace

void Painter::TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

Painter::Painter(SDL_Renderer* renderer) : _renderer(renderer) {}

// The cached textures are destroyed with the maps, so the renderer must still be alive here.
Painter::~Painter() = default;

void Painter::Paint(const DrawList& frame) {
    // Raised before any text is looked up, so that texts used in this frame carry the newest
    // stamp.
    ++_frame;
    _drawCalls = 0;
    const Engine::Color clear = frame.clearColor;
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
    SDL_RenderClear(_renderer);
    if (frame.vertices.empty() && frame.texts.empty()) {
        return;
    }
    const DrawVertex* vertices = frame.vertices.data();
    const int vertexCount = static_cast<int>(frame.vertices.size());
    for (const DrawList::Command& command : frame.commands) {
        if (command.kind == DrawList::Kind::Text) {
            const TextRun& run = frame.texts[command.index];
            ClipTo(run.clip);
            DrawText(run);
            continue;
        }
        const TriangleBatch& batch = frame.batches[command.index];
        ClipTo(batch.clip);
        if (batch.indexCount == 0) {
            continue;
        }
        SDL_Texture* texture = batch.texture.empty() ? nullptr : Sprite(batch.texture);
        // This mode counts for batches without a texture; SDL blends textured ones by the
        // texture's own mode, which Sprite sets.
        SDL_SetRenderDrawBlendMode(_renderer,
                                   batch.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        constexpr int Stride = sizeof(DrawVertex);
        // Indices count from the start of the frame's whole vertex array, so every batch passes
        // all the vertices and only its own stretch of indices.
        SDL_RenderGeometryRaw(_renderer, texture, &vertices->position.x, Stride,
                              reinterpret_cast<const SDL_Color*>(&vertices->color), Stride,
                              &vertices->uv.x, Stride, vertexCount,
                              frame.indices.data() + batch.firstIndex,
                              static_cast<int>(batch.indexCount), sizeof(std::int32_t));
        ++_drawCalls;
    }
    // The next frame's clear covers the whole picture.
    ClipTo(std::nullopt);
    ForgetOldTexts();
}

// Skips the SDL call when the clip is unchanged. This relies on _clip matching the renderer's
// state, so nothing else may set a clip on this renderer between calls.
void Painter::ClipTo(const std::optional<ScissorRect>& clip) {
    if (clip == _clip) {
        return;
    }
    _clip = clip;
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // SDL takes an empty rectangle for no clip at all: a clip that leaves nothing keeps one pixel
    // off the picture.
    const SDL_Rect rect = clip->width > 0 && clip->height > 0
                              ? SDL_Rect{clip->x, clip->y, clip->width, clip->height}
                              : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &rect);
}

// Returns null for a sprite that could not be loaded, and the batch is then drawn in its vertex
// colours alone.
SDL_Texture* Painter::Sprite(const std::string& name) {
    if (const auto found = _sprites.find(name); found != _sprites.end()) {
        return found->second.get();
    }
    TexturePtr texture;
    if (const SurfacePtr surface = LoadSpriteSurface(name)) {
        texture.reset(SDL_CreateTextureFromSurface(_renderer, surface.get()));
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        } else {
            Log::Error("Sprite \"" + name + "\": can't make a texture: " + SDL_GetError());
        }
    }
    // Remembered either way: a sprite without a picture is not looked for again every frame.
    return _sprites.emplace(name, std::move(texture)).first->second.get();
}

// The pointer stays good until the entry is erased, as an unordered_map does not move its elements
// when it grows; erasing waits until the end of Paint. Null means that there is nothing to draw.
const Painter::TextTexture* Painter::Text(const TextRun& run) {
    const int wrapWidth = std::max(0, static_cast<int>(std::floor(run.width)));
    const int alignment = WrapAlignment(run.alignment);
    // The key holds whatever changes the glyphs' picture: "KO" at 24 pixels, 200.7 wide and
    // centred gives "KO", a zero byte, then "24:200:1". The zero byte keeps digits in the text
    // apart from the numbers. Colour is left out because it is applied when drawing.
    std::string key = run.text;
    key += '\0';
    key += std::to_string(run.pixelSize) + ':' + std::to_string(wrapWidth) + ':' +
           std::to_string(alignment);
    if (const auto found = _texts.find(key); found != _texts.end()) {
        found->second.lastUsed = _frame;
        return &found->second;
    }
    TTF_Font* font = _fonts.At(run.pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    TTF_SetFontWrappedAlign(font, alignment);
    const SDL_Color white{255, 255, 255, 255};
    // Lines break at the label's width, as a label wraps its text.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, run.text.c_str(), white,
                                                          static_cast<Uint32>(wrapWidth));
    // Unlike a missing sprite, a failure here is not remembered, so the text is tried again the
    // next time it is drawn.
    if (surface == nullptr) {
        return nullptr;
    }
    TextTexture made;
    made.texture.reset(SDL_CreateTextureFromSurface(_renderer, surface));
    made.width = surface->w;
    made.height = surface->h;
    made.lastUsed = _frame;
    SDL_FreeSurface(surface);
    if (!made.texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    return &_texts.emplace(std::move(key), std::move(made)).first->second;
}

void Painter::DrawText(const TextRun& run) {
    const TextTexture* text = Text(run);
    if (text == nullptr) {
        return;
    }
    const auto width = static_cast<float>(text->width);
    const auto height = static_cast<float>(text->height);
    const int column = static_cast<int>(run.alignment) % 3;
    const int row = static_cast<int>(run.alignment) / 3;
    // The free space goes before the text, by half or in full: a text 81 wide in a label 200 wide
    // at x 10, centred, starts at 69.5, which rounds to 70. A text larger than its label makes the
    // space negative and sticks out.
    float x = run.x;
    if (column == 1) {
        x += (run.width - width) * 0.5f;
    } else if (column == 2) {
        x += run.width - width;
    }
    float y = run.y;
    if (row == 1) {
        y += (run.height - height) * 0.5f;
    } else if (row == 2) {
        y += run.height - height;
    }
    // Whole pixels keep the glyphs as sharp as the font library set them.
    x = std::round(x);
    y = std::round(y);
    if (!run.shades.empty()) {
        DrawShadedText(run, text->texture.get(), x, y, width, height);
        return;
    }
    // The texture is white, so multiplying by the tint gives the run's colour and its alpha.
    const SDL_Color tint{run.color.r, run.color.g, run.color.b, run.color.a};
    const std::array<SDL_Vertex, 4> corners{SDL_Vertex{{x, y}, tint, {0.0f, 0.0f}},
                                            SDL_Vertex{{x + width, y}, tint, {1.0f, 0.0f}},
                                            SDL_Vertex{{x + width, y + height}, tint, {1.0f, 1.0f}},
                                            SDL_Vertex{{x, y + height}, tint, {0.0f, 1.0f}}};
    constexpr std::array<int, 6> Quad{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, text->texture.get(), corners.data(),
                       static_cast<int>(corners.size()), Quad.data(),
                       static_cast<int>(Quad.size()));
    ++_drawCalls;
}

// The set text in upright strips, each corner coloured from the run's shades at that point of
// the label's rectangle, so that a gradient runs across the letters.
void Painter::DrawShadedText(const TextRun& run, SDL_Texture* texture, float x, float y,
                             float width, float height) {
    constexpr int Columns = TextRun::ShadeColumns;
    // Mixes the four shades around a point: across the columns first, then from the top row to the
    // bottom by `v`. Points outside the label take the nearest edge's colour, and a label without
    // width or height counts as 0 in that direction.
    auto shadeAt = [&](float px, float py) {
        const float u = std::clamp(run.width > 0.0f ? (px - run.x) / run.width : 0.0f, 0.0f, 1.0f);
        const float v =
            std::clamp(run.height > 0.0f ? (py - run.y) / run.height : 0.0f, 0.0f, 1.0f);
        const float at = u * static_cast<float>(Columns);
        // Held to the last strip so that `left + 1` stays within the row: with 4 columns, the
        // right edge gives 4.0, hence strip 3 with `across` at 1.
        const int left = std::min(static_cast<int>(at), Columns - 1);
        const float across = at - static_cast<float>(left);
        auto mix = [](Color32 a, Color32 b, float t) {
            auto channel = [t](std::uint8_t from, std::uint8_t to) {
                return static_cast<Uint8>(std::lround(from + (to - from) * t));
            };
            return SDL_Color{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b),
                             channel(a.a, b.a)};
        };
        // The shades lie as two rows of Columns + 1 values, the top row first, so the bottom one
        // starts at offset Columns + 1.
        const auto row = [&](int offset) {
            const Color32 a = run.shades[static_cast<std::size_t>(offset + left)];
            const Color32 b = run.shades[static_cast<std::size_t>(offset + left + 1)];
            const SDL_Color c = mix(a, b, across);
            return Color32{c.r, c.g, c.b, c.a};
        };
        return mix(row(0), row(Columns + 1), v);
    };
    std::vector<SDL_Vertex> corners;
    std::vector<int> indices;
    for (int column = 0; column <= Columns; ++column) {
        const float share = static_cast<float>(column) / static_cast<float>(Columns);
        const float px = x + width * share;
        corners.push_back({{px, y}, shadeAt(px, y), {share, 0.0f}});
        corners.push_back({{px, y + height}, shadeAt(px, y + height), {share, 1.0f}});
        if (column > 0) {
            // Each column adds a top corner and then a bottom one, so tops are even and bottoms
            // odd. Column 1 joins corners 0 to 3 as triangles 0, 2, 3 and 0, 3, 1; column 0 has no
            // strip to its left to close.
            const int first = 2 * (column - 1);
            for (const int corner : {first, first + 2, first + 3, first, first + 3, first + 1}) {
                indices.push_back(corner);
            }
        }
    }
    SDL_RenderGeometry(_renderer, texture, corners.data(), static_cast<int>(corners.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++_drawCalls;
}

void Painter::ForgetOldTexts() {
    if (_texts.size() <= TextCacheSize) {
        return;
    }
    // At frame 1000 a text last used in frame 880 stays and one from 879 goes.
    std::erase_if(_texts, [this](const auto& entry) {
        return entry.second.lastUsed + TextFramesKept < _frame;
    });
    // Text that changes every frame (a counter running) would still fill it within the window.
    if (_texts.size() > 4 * TextCacheSize) {
        std::erase_if(_texts, [this](const auto& entry) { return entry.second.lastUsed < _frame; });
    }
}

}  // namespace Engine::Sdl
