/*
 * Fills a draw list afresh for one frame, in the order it is to be painted.
 */
#include "platform/backends/sdl/FrameBuilder.h"

#include "platform/backends/sdl/UiDrawing.h"
#include "platform/render/Camera.h"

namespace Engine::Sdl {

void FrameBuilder::Build(World& world, int width, int height, DrawList& out) {
    out.Clear();
    out.width = width;
    out.height = height;
    out.clearColor = NoCameraColor;
    if (const Handle<Camera> camera = Camera::Main(world)) {
        out.clearColor = camera->BackgroundColor();
        _world.Append(world, *camera, {static_cast<float>(width), static_cast<float>(height)}, out);
    }
    // Appended last to lie over the world, and outside the camera check, so it is there without a
    // camera too.
    AppendUserInterface(world, out);
}

}  // namespace Engine::Sdl
