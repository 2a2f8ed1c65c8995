/*
 * Turns a window into a GL ES picture, frame by frame. Create makes the context and hands it to
 * the constructor, which builds one pass for the world and one for the canvases. Draw clears the
 * picture and runs the passes in that order, and ReadPixels copies the result back with its rows
 * turned over. The methods defined here that call GL make the context current first, since GL
 * calls act on whichever context is current.
 */
#include "platform/backends/sdl/gles/GlRenderer.h"

#include <cstring>
#include <exception>

#include "platform/backends/sdl/gles/GlUiPass.h"
#include "platform/backends/sdl/gles/GlWorldPass.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace Engine::Sdl::Gles {

std::shared_ptr<GlRenderer> GlRenderer::Create(SDL_Window* window, std::string& failure) {
    std::unique_ptr<GlContext> context = GlContext::Create(window, failure);
    if (!context) {
        return nullptr;
    }
    // Building the user interface's pass compiles its shaders, which throws when a source does not
    // build. Here that becomes nullptr with a reason, just like a context that could not be made.
    try {
        return std::make_shared<GlRenderer>(std::move(context));
    } catch (const std::exception& error) {
        failure = error.what();
        return nullptr;
    }
}

void GlRenderer::ReportFallback(const std::string& failure) {
    static bool reported = false;
    if (!reported) {
        reported = true;
        Log::Warning("No OpenGL ES 3.0 context (" + failure +
                     "): drawing with SDL's software renderer");
    }
}

GlRenderer::GlRenderer(std::unique_ptr<GlContext> context) : _context(std::move(context)) {
    _context->MakeCurrent();
    _world = std::make_unique<GlWorldPass>(_context->Gl());
    _ui = std::make_unique<GlUiPass>(_context->Gl());
}

GlRenderer::~GlRenderer() {
    // The GPU's objects go while their context is current, before the context itself.
    _context->MakeCurrent();
    _ui.reset();
    _world.reset();
}

void GlRenderer::Draw(World& world, int width, int height) {
    _context->MakeCurrent();
    const GlFunctions& gl = _context->Gl();
    gl.glViewport(0, 0, width, height);
    const Handle<Camera> camera = Camera::Main(world);
    const Engine::Color clear = camera ? camera->BackgroundColor() : NoCameraColor;
    gl.glClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl.glClearDepthf(1.0f);
    // glClear leaves the depth buffer alone while depth writes are masked off, so they are
    // switched on first.
    gl.glDepthMask(GL_TRUE);
    gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Blending as SDL's renderer blends, wherever it is switched on.
    gl.glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without a camera the canvases are still drawn, over black.
    if (camera) {
        _world->Draw(world, *camera, width, height);
    }
    _ui->Draw(world, width, height);
}

void GlRenderer::Finish() const {
    _context->MakeCurrent();
    _context->Gl().glFinish();
}

RgbaImage GlRenderer::ReadPixels(int width, int height) const {
    _context->MakeCurrent();
    RgbaImage image;
    image.width = width;
    image.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> upsideDown(image.pixels.size());
    _context->Gl().glPixelStorei(GL_PACK_ALIGNMENT, 1);
    _context->Gl().glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL counts rows from the bottom.
    for (int row = 0; row < height; ++row) {
        // With 3 rows, row 0 comes from row 2, row 1 from row 1 and row 2 from row 0.
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(row) * rowBytes,
                    upsideDown.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    rowBytes);
    }
    return image;
}

}  // namespace Engine::Sdl::Gles
