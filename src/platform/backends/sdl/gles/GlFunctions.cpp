/*
 * Expands the shared function list into one SDL lookup per entry point, in list order.
 */
#include "platform/backends/sdl/gles/GlFunctions.h"

#include <SDL.h>

namespace Engine::Sdl::Gles {

const char* GlFunctions::Load() {
#define BOXING_GL_LOAD(name, type)                               \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name)); \
    if (name == nullptr) {                                       \
        return #name;                                            \
    }
    // The first miss returns at once, so the entries after it are not looked up.
    BOXING_GL_FUNCTIONS(BOXING_GL_LOAD)
#undef BOXING_GL_LOAD
    return nullptr;
}

}  // namespace Engine::Sdl::Gles
