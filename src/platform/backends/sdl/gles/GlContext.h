#pragma once

#include <memory>
#include <string>

#include "platform/backends/sdl/gles/GlFunctions.h"

struct SDL_Window;

namespace Engine::Sdl::Gles {

// An OpenGL ES 3.0 context on an SDL window, with its entry points. The window must have been
// made with SDL_WINDOW_OPENGL after PrepareWindow(), which asks SDL for an ES context with a depth
// buffer.
class GlContext {
public:
    static void PrepareWindow();
    // nullptr, with the reason in `failure`, when the window cannot have one (no GL ES driver, no
    // ES 3.0, an entry point missing).
    static std::unique_ptr<GlContext> Create(SDL_Window* window, std::string& failure);
    // Adopts a context SDL made for `window`.
    GlContext(SDL_Window* window, void* context) : _window(window), _context(context) {}
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    const GlFunctions& Gl() const { return _gl; }
    void MakeCurrent() const;
    void Swap() const;
    // On for any count above 0.
    void SetVSync(int vSyncCount) const;
    int DrawableWidth() const;
    int DrawableHeight() const;

private:
    SDL_Window* _window;
    void* _context;
    GlFunctions _gl;
};

}  // namespace Engine::Sdl::Gles
