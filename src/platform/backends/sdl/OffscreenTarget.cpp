/*
 * Draws a world, or a ready draw list, into a picture that needs no display and hands it back as
 * pixels or a PNG file. The constructor settles on one path for the target's whole life: a GL
 * renderer on a hidden window, or SDL's software renderer with a Painter, on a hidden window or a
 * surface in memory. Draw, or Attach followed by Present, fills the picture; ReadPixels and
 * SavePng then read back what was drawn last. The drawing and reading methods choose their path by
 * whether State holds a GL renderer.
 */
#include "platform/backends/sdl/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

#include "platform/backends/sdl/FrameBuilder.h"
#include "platform/backends/sdl/FrameCapture.h"
#include "platform/backends/sdl/Painter.h"
#include "platform/backends/sdl/SdlSession.h"
#include "platform/backends/sdl/gles/GlRenderer.h"
#include "platform/core/FileWrite.h"
#include "platform/core/QuotedText.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace Engine::Sdl {
namespace {

// An SDL stream that appends whatever is written to a string, for encoders that only write to
// streams.
bool EncodePng(SDL_Surface* surface, std::string& png) {
    // SDL takes plain function pointers, so the lambdas below can capture nothing and reach the
    // string through data1. The string has to outlive the stream.
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return false;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // SDL_RWtell arrives as an offset of 0 from RW_SEEK_CUR and gets the string's length, since
    // writes only append. Other seeks fail with the -1 that SDL_SetError returns.
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered: the encoder writes straight through.
        if (offset != 0 || whence != RW_SEEK_CUR) {
            return SDL_SetError("a PNG in memory is written straight through");
        }
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // SDL counts items, not bytes: one item of 8 bytes appends 8 characters and returns 1. A count
    // below the one asked for would mean a failed write.
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    // The last argument has SDL_image close the stream when it is done, and the close function
    // above frees it, so it must not be freed here.
    return IMG_SavePNG_RW(surface, stream, 1) == 0;
}

}  // namespace

struct OffscreenTarget::State {
    int width = 0;
    int height = 0;
    std::unique_ptr<SdlSession> session;
    // Null when drawing goes to the surface instead; UsesOffscreenDriver and Paint tell the two
    // apart by it.
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    std::shared_ptr<Gles::GlRenderer> gl;
    FrameBuilder builder;
    DrawList frame;

    // This body runs before the members are destroyed, so the painter's textures go before their
    // renderer, the renderer before the window or surface it draws on, and the session last. The
    // null checks let it clean up after a constructor that threw halfway.
    ~State() {
        gl.reset();
        painter.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
};

// Tries GL first where the driver and `drawing` allow it, then the software renderer. A throw in
// the body still frees what was made, because _state is complete by then and its destructor runs.
OffscreenTarget::OffscreenTarget(int width, int height, Drawing drawing)
    : _state(std::make_unique<State>()) {
    if (width < 1 || height < 1) {
        throw std::invalid_argument("an offscreen picture of " + std::to_string(width) + "x" +
                                    std::to_string(height) + " pixels has no pixels");
    }
    State& state = *_state;
    state.width = width;
    state.height = height;
    const bool offscreenDriver = SdlSession::HasOffscreenDriver();
    state.session = std::make_unique<SdlSession>(offscreenDriver ? SdlSession::Video::Offscreen
                                                                 : SdlSession::Video::None);
    if (offscreenDriver && drawing == Drawing::Best) {
        Gles::GlContext::PrepareWindow();
        state.window = SDL_CreateWindow("boxing", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        // Read straight after the window call, so that a missing window is reported with its own
        // reason.
        std::string failure = SDL_GetError();
        if (state.window != nullptr) {
            state.gl = Gles::GlRenderer::Create(state.window, failure);
        }
        if (state.gl) {
            return;
        }
        Gles::GlRenderer::ReportFallback(failure);
        // The GL window is not reused: the software path makes its own, without SDL_WINDOW_OPENGL.
        if (state.window != nullptr) {
            SDL_DestroyWindow(state.window);
            state.window = nullptr;
        }
    }
    if (offscreenDriver) {
        state.window = SDL_CreateWindow("boxing", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        width, height, SDL_WINDOW_HIDDEN);
        if (state.window != nullptr) {
            state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
        }
    } else {
        state.surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (state.surface != nullptr) {
            state.renderer = SDL_CreateSoftwareRenderer(state.surface);
        }
    }
    // One check serves for a missing window, surface or renderer, as the renderer stays null in
    // each case.
    if (state.renderer == nullptr) {
        throw std::runtime_error(std::string("no offscreen renderer: ") + SDL_GetError());
    }
    state.painter = std::make_unique<Painter>(state.renderer);
}

OffscreenTarget::~OffscreenTarget() = default;

int OffscreenTarget::Width() const {
    return _state->width;
}

int OffscreenTarget::Height() const {
    return _state->height;
}

bool OffscreenTarget::UsesOffscreenDriver() const {
    return _state->window != nullptr;
}

bool OffscreenTarget::DrawsWithGl() const {
    return _state->gl != nullptr;
}

void OffscreenTarget::Attach(FrameCapture& capture) const {
    if (_state->gl) {
        capture.DrawWith(_state->gl);
    }
}

// On the GL path the capture's draw list is not looked at: the frame has to have been drawn by the
// renderer that Attach passed on.
void OffscreenTarget::Present(const FrameCapture& capture) {
    if (_state->gl) {
        _state->gl->Finish();
    } else {
        Paint(capture.Frame());
    }
}

void OffscreenTarget::Draw(World& world) {
    if (_state->gl) {
        _state->gl->Draw(world, _state->width, _state->height);
        _state->gl->Finish();
        return;
    }
    _state->builder.Build(world, _state->width, _state->height, _state->frame);
    Paint(_state->frame);
}

// Present and Draw come here only without GL; a direct call on a GL target throws, since no
// painter was made.
void OffscreenTarget::Paint(const DrawList& frame) {
    if (!_state->painter) {
        throw std::logic_error("this offscreen target draws with GL, not draw lists");
    }
    _state->painter->Paint(frame);
    // The window's picture is only complete once presented; a surface is drawn into directly.
    if (_state->window != nullptr) {
        SDL_RenderPresent(_state->renderer);
    }
}

RgbaImage OffscreenTarget::ReadPixels() const {
    if (_state->gl) {
        return _state->gl->ReadPixels(_state->width, _state->height);
    }
    RgbaImage image;
    image.width = _state->width;
    image.height = _state->height;
    // Four bytes a pixel, widened before multiplying so that a large picture doesn't overflow an
    // int: 450 by 800 takes 1,440,000 bytes, with rows of 1,800.
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height) * 4);
    if (SDL_RenderReadPixels(_state->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0) {
        throw std::runtime_error(std::string("can't read the offscreen picture: ") +
                                 SDL_GetError());
    }
    return image;
}

std::string OffscreenTarget::SavePng(const std::filesystem::path& file) const {
    RgbaImage image = ReadPixels();
    // The picture is opaque: what shows through the clear colour is nothing.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    // The surface borrows the image's pixels rather than copying them, so `image` has to stay
    // alive and unresized until the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return QuotedPath(file) + ": " + SDL_GetError();
    }
    // Encoded in memory first, so that the file is written, checked and put in place in one go.
    std::string png;
    const bool encoded = EncodePng(surface, png);
    SDL_FreeSurface(surface);
    if (!encoded) {
        return QuotedPath(file) + ": " + IMG_GetError();
    }
    return WriteFileAtomically(file, png);
}

// Sets up and tears down a whole target for a single picture; for many frames, keep one
// OffscreenTarget and call Draw on it. A screen less than a pixel wide or high makes the
// constructor throw.
RgbaImage RenderToImage(World& world) {
    const UI::Screen& screen = world.Service<UI::Screen>();
    OffscreenTarget target(screen.Width(), screen.Height());
    target.Draw(world);
    return target.ReadPixels();
}

}  // namespace Engine::Sdl
