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

class FrameCapture;

// Somewhere to draw with no display: a window of SDL's offscreen video driver when this SDL has
// one, else a surface in memory. On the offscreen driver the window gets an OpenGL ES context
// where one can be made (Mesa's software GL serves without a GPU) and the GL renderer draws;
// otherwise, or when asked for, SDL's own software rasteriser paints draw lists. For screenshots,
// tests and benchmarks.
class OffscreenTarget {
public:
    enum class Drawing {
        // The GL renderer, or the painter where there is no GL ES context (said once in the log).
        Best,
        // SDL's software rasteriser painting draw lists.
        Painter,
    };

    // Throws std::runtime_error with SDL's reason when it cannot be made.
    OffscreenTarget(int width, int height, Drawing drawing = Drawing::Best);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int Width() const;
    int Height() const;
    // True when the offscreen video driver is in use, false on the surface fallback.
    bool UsesOffscreenDriver() const;
    bool DrawsWithGl() const;

    // Has the capture draw its frames here, when the GL renderer draws.
    void Attach(FrameCapture& capture) const;
    // Finishes the frame the capture took: waits for the GL renderer, or paints its draw list.
    void Present(const FrameCapture& capture);
    // The world as it is now, at this target's size.
    void Draw(World& world);
    // With the painter only (a target made with Drawing::Painter, or where GL is unavailable).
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
