#pragma once

#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/WorldDrawing.h"

namespace Engine {
class World;
}

namespace Engine::Sdl {

// One frame of a world as plain drawing commands: cleared to the main camera's background, the
// world through that camera, then the user interface on top. Keeps its buffers from frame to
// frame, so that a steady scene allocates nothing.
class FrameBuilder {
public:
    // The colour behind everything when no camera looks at the world.
    static constexpr Engine::Color NoCameraColor{0.0f, 0.0f, 0.0f, 1.0f};

    void Build(World& world, int width, int height, DrawList& out);

private:
    WorldDrawing _world;
};

}  // namespace Engine::Sdl
