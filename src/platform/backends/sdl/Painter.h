#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/FontSizes.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine::Sdl {

// Turns a draw list into calls to one SDL renderer: a clear, then every command in order, each
// run of triangles in a single geometry call. It keeps what is costly to make: sprite textures
// loaded from assets/sprites/<name>.png (a sprite without a file is drawn as its flat colours),
// one font per pixel size, and the textures of text it set recently. Text is set in white and
// tinted by the vertex colours, so a label that fades or changes colour reuses its texture.
class Painter {
public:
    // Text textures not used for this many frames are let go once the cache is large.
    static constexpr std::uint64_t TextFramesKept = 120;
    static constexpr std::size_t TextCacheSize = 256;

    // The renderer stays the caller's and must outlive the painter.
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Paint(const DrawList& frame);

    std::size_t CachedTexts() const { return _texts.size(); }
    int DrawCallsOfLastFrame() const { return _drawCalls; }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct TextTexture {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    SDL_Texture* Sprite(const std::string& name);
    const TextTexture* Text(const TextRun& run);
    void DrawText(const TextRun& run);
    void DrawShadedText(const TextRun& run, SDL_Texture* texture, float x, float y, float width,
                        float height);
    void ForgetOldTexts();
    // Cuts what is drawn next to `clip`, or lets it draw anywhere.
    void ClipTo(const std::optional<ScissorRect>& clip);

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, TexturePtr> _sprites;
    FontSizes _fonts;
    std::unordered_map<std::string, TextTexture> _texts;
    std::uint64_t _frame = 0;
    int _drawCalls = 0;
    std::optional<ScissorRect> _clip;
};

}  // namespace Engine::Sdl
