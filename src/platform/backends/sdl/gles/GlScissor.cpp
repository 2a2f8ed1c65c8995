/*
 * Turns a top-down clip rectangle into GL's bottom-up one: in a picture 100 high, y 10 and height
 * 30 give a lower edge at 60.
 */
#include "platform/backends/sdl/gles/GlScissor.h"

namespace Engine::Sdl::Gles {

void GlScissor::Set(const std::optional<ScissorRect>& clip, int pictureHeight) {
    if (clip == _clip) {
        return;
    }
    if (!clip) {
        _gl.glDisable(GL_SCISSOR_TEST);
    } else {
        if (!_clip) {
            _gl.glEnable(GL_SCISSOR_TEST);
        }
        // GL counts rows from the bottom.
        _gl.glScissor(clip->x, pictureHeight - clip->y - clip->height, clip->width, clip->height);
    }
    _clip = clip;
}

}  // namespace Engine::Sdl::Gles
