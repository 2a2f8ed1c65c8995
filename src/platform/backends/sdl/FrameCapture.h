#pragma once

#include <cstdint>

#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/FrameBuilder.h"
#include "platform/core/WorldService.h"

namespace Engine::Sdl {

// Takes the frame's picture at the drawing point of the frame loop: after the late steps and the
// physics, before end-of-frame routines, destroys and a pending scene load. Drawing after the
// whole step instead would show a freshly loaded scene before its first frame ran. The host
// paints the captured list once the step is over.
class FrameCapture : public WorldService {
public:
    explicit FrameCapture(World& world) : _world(world) {}

    // A host that paints only some frames switches the capture off for the others.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }

    // The last frame captured, at the screen size of that moment.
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
    bool _enabled = true;
    std::uint64_t _captured = 0;
};

}  // namespace Engine::Sdl
