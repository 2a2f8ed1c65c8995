#pragma once

#include <memory>
#include <string>

#include "platform/backends/sdl/RgbaImage.h"
#include "platform/backends/sdl/gles/GlContext.h"

struct SDL_Window;

namespace Engine {
class World;
}

namespace Engine::Sdl::Gles {

class GlUiPass;
class GlWorldPass;

// Draws a world with OpenGL ES 3.0: cleared to the main camera's background, the world through
// that camera with a depth buffer, then the canvases on top. What is drawn stays on the GPU from
// frame to frame (see GlWorldPass and GlUiPass); a frame sends transforms, colours and whatever
// changed.
class GlRenderer {
public:
    // The colour behind everything when no camera looks at the world.
    static constexpr Engine::Color NoCameraColor{0.0f, 0.0f, 0.0f, 1.0f};

    // A renderer on a window made with SDL_WINDOW_OPENGL after GlContext::PrepareWindow(), or
    // nullptr with the reason in `failure`.
    static std::shared_ptr<GlRenderer> Create(SDL_Window* window, std::string& failure);
    // Says once per process, in the log, that drawing falls back to SDL's painter and why.
    static void ReportFallback(const std::string& failure);

    explicit GlRenderer(std::unique_ptr<GlContext> context);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Draw(World& world, int width, int height);
    // Waits until the GPU has drawn everything asked of it.
    void Finish() const;
    void Present() const { _context->Swap(); }
    void SetVSync(int vSyncCount) const { _context->SetVSync(vSyncCount); }
    int DrawableWidth() const { return _context->DrawableWidth(); }
    int DrawableHeight() const { return _context->DrawableHeight(); }
    // What was drawn last, top row first.
    RgbaImage ReadPixels(int width, int height) const;

private:
    std::unique_ptr<GlContext> _context;
    std::unique_ptr<GlWorldPass> _world;
    std::unique_ptr<GlUiPass> _ui;
};

}  // namespace Engine::Sdl::Gles
