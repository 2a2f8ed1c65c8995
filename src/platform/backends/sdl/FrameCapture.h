#pragma once

#include <cstdint>
#include <memory>

#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/FrameBuilder.h"
#include "platform/core/WorldService.h"

namespace Engine::Sdl {

namespace Gles {
class GlRenderer;
}

// Takes the frame's picture at the drawing point of the frame loop: after the late steps and the
// physics, before end-of-frame routines, destroys and a pending scene load. Drawing after the
// whole step instead would show a freshly loaded scene before its first frame ran. With a GL
// renderer given, the frame is drawn there and then; otherwise it is captured as a draw list that
// the host paints once the step is over.
class FrameCapture : public WorldService {
public:
    explicit FrameCapture(World& world) : _world(world) {}

    // A host that paints only some frames switches the capture off for the others.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // Frames are drawn by `renderer` from now on, for as long as it lives.
    void DrawWith(std::weak_ptr<Gles::GlRenderer> renderer) { _renderer = std::move(renderer); }
    // The last frame captured, at the screen size of that moment; empty when a GL renderer drew
    // it.
    const DrawList& Frame() const { return _frame; }
    // How many frames have been captured so far.
    std::uint64_t Captured() const { return _captured; }

    // Captures now, outside the frame loop too (a test looking at a world it stepped).
    void Capture();
    void Render() override;

private:
    World& _world;
    FrameBuilder _builder;
    DrawList _frame;
    std::weak_ptr<Gles::GlRenderer> _renderer;
    bool _enabled = true;
    std::uint64_t _captured = 0;
};

}  // namespace Engine::Sdl
