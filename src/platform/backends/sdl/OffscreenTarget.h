#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/RgbaImage.h"

namespace Engine {
class World;
}

namespace Engine::Sdl {

// Somewhere to paint with no display: a window of SDL's offscreen video driver when this SDL has
// one, else a surface in memory; either way SDL's own software rasteriser draws, so a picture is
// the same on every machine. For screenshots, tests and benchmarks.
class OffscreenTarget {
public:
    // Throws std::runtime_error with SDL's reason when it cannot be made.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int Width() const;
    int Height() const;
    // True when the offscreen video driver is in use, false on the surface fallback.
    bool UsesOffscreenDriver() const;

    void Paint(const DrawList& frame);
    RgbaImage ReadPixels() const;
    // Writes what was painted last as a PNG file. Returns an error naming the file, or "".
    std::string SavePng(const std::filesystem::path& file) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

// The world as it is now, at the screen size the world reports, painted offscreen.
RgbaImage RenderToImage(World& world);

}  // namespace Engine::Sdl
