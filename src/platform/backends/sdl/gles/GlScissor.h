#pragma once

#include <optional>

#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/gles/GlFunctions.h"

namespace Engine::Sdl::Gles {

// The scissor test of one pass: what is drawn next is cut to a part of the picture, or drawn
// anywhere. Only a change reaches the driver, and a pass that cuts nothing never switches the test
// on. Reset() switches it off again before the next pass.
class GlScissor {
public:
    explicit GlScissor(const GlFunctions& gl) : _gl(gl) {}

    // `clip` counts rows from the top of a picture `pictureHeight` pixels high.
    void Set(const std::optional<ScissorRect>& clip, int pictureHeight);
    void Reset() { Set(std::nullopt, 0); }

private:
    const GlFunctions& _gl;
    std::optional<ScissorRect> _clip;
};

}  // namespace Engine::Sdl::Gles
