/*
 * Sets up an OpenGL ES context through SDL and passes window-level calls on to it. SDL reads the
 * attributes when it makes the window, so the order is PrepareWindow, the window, then Create,
 * which fills the function table and checks the depth buffer before handing the context over.
 */
#include "platform/backends/sdl/gles/GlContext.h"

#include "platform/backends/sdl/HostLibraries.h"

#include <SDL.h>

#include <string_view>

namespace Engine::Sdl::Gles {

void GlContext::PrepareWindow() {
    // Attributes are global to SDL, so requests left by earlier code are cleared first.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, std::string& failure) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        failure = SDL_GetError();
        return nullptr;
    }
    KeepGlDriverLoaded();
    // From here the object owns the context, so the failure returns below delete it through the
    // destructor.
    auto made = std::make_unique<GlContext>(window, context);
    if (const char* missing = made->_gl.Load()) {
        failure = std::string("no ") + missing;
        return nullptr;
    }
    int depthBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    // 24 bits were asked for, but 16 are accepted; a failed query leaves 0 and is refused.
    if (depthBits < 16) {
        failure = "no depth buffer";
        return nullptr;
    }
    return made;
}

GlContext::~GlContext() {
    SDL_GL_DeleteContext(_context);
}

void GlContext::MakeCurrent() const {
    if (SDL_GL_GetCurrentContext() != _context) {
        SDL_GL_MakeCurrent(_window, _context);
    }
}

void GlContext::Swap() const {
    SDL_GL_SwapWindow(_window);
}

void GlContext::SetVSync(int vSyncCount) const {
    // The swap interval applies to the current context. A count of 2 still gives interval 1.
    MakeCurrent();
    SDL_GL_SetSwapInterval(vSyncCount > 0 ? 1 : 0);
}

int GlContext::DrawableWidth() const {
    int width = 1;
    int height = 1;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return width;
}

int GlContext::DrawableHeight() const {
    int width = 1;
    int height = 1;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return height;
}

}  // namespace Engine::Sdl::Gles
