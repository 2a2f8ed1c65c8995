#include "platform/backends/sdl/FrameCapture.h"

#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace Engine::Sdl {

void FrameCapture::Capture() {
    const UI::Screen& screen = _world.Service<UI::Screen>();
    _builder.Build(_world, screen.Width(), screen.Height(), _frame);
    ++_captured;
}

void FrameCapture::Render() {
    if (_enabled) {
        Capture();
    }
}

}  // namespace Engine::Sdl
