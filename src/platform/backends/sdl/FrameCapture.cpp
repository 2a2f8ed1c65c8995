/*
 * Draws the frame through the GL renderer while one is alive, and otherwise builds it as a draw
 * list.
 */
#include "platform/backends/sdl/FrameCapture.h"

#include "platform/backends/sdl/gles/GlRenderer.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace Engine::Sdl {

void FrameCapture::Capture() {
    const UI::Screen& screen = _world.Service<UI::Screen>();
    if (const std::shared_ptr<Gles::GlRenderer> renderer = _renderer.lock()) {
        // Without this, Frame() would go on giving a list built before the renderer took over.
        _frame.Clear();
        renderer->Draw(_world, screen.Width(), screen.Height());
    } else {
        _builder.Build(_world, screen.Width(), screen.Height(), _frame);
    }
    ++_captured;
}

void FrameCapture::Render() {
    if (_enabled) {
        Capture();
    }
}

}  // namespace Engine::Sdl
