/*
 * Opens the window, turns SDL's events into the world's input and puts finished frames on the
 * screen. There are two ways of drawing, chosen once in the constructor: a GL renderer, or an SDL
 * renderer with a painter when GL is not to be had. The other methods tell them apart by whether
 * `gl` is set. Positions are handed on in drawable pixels from the bottom left, so they depend on
 * the drawable size last measured by SyncScreen or the constructor.
 */
#include "platform/backends/sdl/MainWindow.h"

#include <SDL.h>

#include <optional>
#include <stdexcept>

#include "platform/backends/sdl/FrameCapture.h"
#include "platform/backends/sdl/Painter.h"
#include "platform/backends/sdl/SdlSession.h"
#include "platform/backends/sdl/TouchTracker.h"
#include "platform/backends/sdl/gles/GlRenderer.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace Engine::Sdl {
namespace {

// Goes by key code, so letters follow the keyboard layout. Keys without a case give nothing and
// are ignored by the caller.
std::optional<Key> GameKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_s:
            return Key::S;
        case SDLK_r:
            return Key::R;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Owns all that SDL hands out for the window. The session is declared first so that it is
// destroyed last, after the window and renderers that need SDL running.
struct MainWindow::State {
    std::unique_ptr<SdlSession> session;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Painter> painter;
    std::shared_ptr<Gles::GlRenderer> gl;
    TouchTracker touches;
    int drawableWidth = 1;
    int drawableHeight = 1;
    // Neither 0 nor 1, so the first SetVSync call always gets through.
    int vSync = -1;

    ~State() {
        // What draws goes before what it draws with: `gl` and the painter first, then the SDL
        // renderer, then the window.
        gl.reset();
        painter.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }

    void MeasureDrawable() {
        if (gl) {
            drawableWidth = gl->DrawableWidth();
            drawableHeight = gl->DrawableHeight();
        } else if (SDL_GetRendererOutputSize(renderer, &drawableWidth, &drawableHeight) != 0) {
            // The window's own size stands in when the renderer can't tell; the two differ only
            // where the display is scaled.
            SDL_GetWindowSize(window, &drawableWidth, &drawableHeight);
        }
    }

    // A point in window units, top-left origin, to the pixel it covers, counted from the bottom.
    Vector2 FromWindow(int x, int y) const {
        int windowWidth = 1;
        int windowHeight = 1;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        const float scaleX = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
        const float scaleY = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
        // Aims at the middle of the window unit. With a 400 by 300 window and an 800 by 600
        // drawable, point 10, 20 becomes 21, 559.
        return {(static_cast<float>(x) + 0.5f) * scaleX,
                static_cast<float>(drawableHeight) - (static_cast<float>(y) + 0.5f) * scaleY};
    }

    // A touch position, a fraction of the window across and down, to pixels from the bottom.
    Vector2 FromTouch(float x, float y) const {
        // On an 800 by 600 drawable, 0.25 across and 0.75 down becomes 200, 150.
        return {x * static_cast<float>(drawableWidth),
                (1.0f - y) * static_cast<float>(drawableHeight)};
    }
};

// If this throws, the State already made is still destroyed and releases whatever was opened up to
// then.
MainWindow::MainWindow(const Settings& settings) : _state(std::make_unique<State>()) {
    State& state = *_state;
    state.session = std::make_unique<SdlSession>(settings.offscreen ? SdlSession::Video::Offscreen
                                                                    : SdlSession::Video::Display);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    auto open = [&](Uint32 extra) {
        state.window =
            SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags | extra);
    };
    // Comes before the window is made, because SDL applies GL attributes at creation.
    Gles::GlContext::PrepareWindow();
    open(SDL_WINDOW_OPENGL);
    // Copied at once, as later SDL calls may replace the message.
    std::string failure = SDL_GetError();
    if (state.window != nullptr) {
        state.gl = Gles::GlRenderer::Create(state.window, failure);
    }
    if (state.gl) {
        state.MeasureDrawable();
        return;
    }
    Gles::GlRenderer::ReportFallback(failure);
    // The window was made for OpenGL, so the fallback starts over with a plain one. `open`
    // overwrites the pointer, which would otherwise leave the old window with no owner.
    if (state.window != nullptr) {
        SDL_DestroyWindow(state.window);
    }
    open(0);
    if (state.window == nullptr) {
        throw std::runtime_error(std::string("can't open a window: ") + SDL_GetError());
    }
    // An offscreen window skips the accelerated renderer and goes straight to the software one
    // below.
    if (!settings.offscreen) {
        state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (state.renderer == nullptr) {
        // No graphics driver to speak of: SDL's own rasteriser draws into the window.
        state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (state.renderer == nullptr) {
        throw std::runtime_error(std::string("can't draw in the window: ") + SDL_GetError());
    }
    state.painter = std::make_unique<Painter>(state.renderer);
    state.MeasureDrawable();
}

MainWindow::~MainWindow() = default;

int MainWindow::DrawableWidth() const {
    return _state->drawableWidth;
}

int MainWindow::DrawableHeight() const {
    return _state->drawableHeight;
}

// Measures before it sets the size, so the world's screen and the conversions of pointer positions
// agree on the same pixels.
void MainWindow::SyncScreen(World& world) {
    _state->MeasureDrawable();
    world.Service<UI::Screen>().SetSize(_state->drawableWidth, _state->drawableHeight);
}

// Empties the whole queue even after a request to close, and returns false if there was one.
// Without `deviceInput`, only quit and window events count; the rest are taken off the queue and
// dropped.
bool MainWindow::PumpEvents(World& world, bool deviceInput) {
    State& state = *_state;
    Input& input = world.GetInput();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const bool isWindowEvent = event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT;
        if (!deviceInput && !isWindowEvent) {
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (deviceInput) {
                            world.SetApplicationFocus(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (deviceInput) {
                            // The fingers' up events may not arrive once the focus is gone, so the
                            // touches are ended here.
                            state.touches.CancelAll();
                            world.SetApplicationFocus(false);
                        }
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        // Done inside the loop, so that pointer events later in the queue are
                        // converted with the new size.
                        SyncScreen(world);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        open = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL also reports touches as mouse events under this id. The finger cases handle
                // those, so letting them through would count one touch twice.
                if (event.button.which == SDL_TOUCH_MOUSEID ||
                    event.button.button != SDL_BUTTON_LEFT) {
                    break;
                }
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    input.PressMouse(state.FromWindow(event.button.x, event.button.y));
                } else {
                    input.ReleaseMouse(state.FromWindow(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.SetMousePosition(state.FromWindow(event.motion.x, event.motion.y));
                }
                break;
            case SDL_FINGERDOWN:
                state.touches.Down(event.tfinger.fingerId,
                                   state.FromTouch(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                state.touches.Move(event.tfinger.fingerId,
                                   state.FromTouch(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                state.touches.Up(event.tfinger.fingerId,
                                 state.FromTouch(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated down events; only the first is a press.
                if (event.key.repeat == 0) {
                    if (const auto key = GameKey(event.key.keysym.sym)) {
                        input.PressKey(*key);
                    }
                }
                break;
            case SDL_KEYUP:
                if (const auto key = GameKey(event.key.keysym.sym)) {
                    input.ReleaseKey(*key);
                }
                break;
            default:
                break;
        }
    }
    if (deviceInput) {
        // Once per call, after the queue is empty, so all of this round's finger events have been
        // taken in.
        state.touches.Feed(input);
    }
    return open;
}

// Without GL the capture is left alone and goes on building draw lists, which Present then paints.
void MainWindow::Attach(FrameCapture& capture) const {
    if (_state->gl) {
        capture.DrawWith(_state->gl);
    }
}

bool MainWindow::DrawsWithGl() const {
    return _state->gl != nullptr;
}

// With GL the frame was already drawn during the capture, so it only has to be shown. Otherwise
// the captured list is painted now.
void MainWindow::Present(const FrameCapture& capture) {
    if (_state->gl) {
        _state->gl->Present();
        return;
    }
    _state->painter->Paint(capture.Frame());
    SDL_RenderPresent(_state->renderer);
}

void MainWindow::SetVSync(int vSyncCount) {
    // Any positive count means on: 2 is treated as 1.
    const int wanted = vSyncCount > 0 ? 1 : 0;
    // Asks the driver only when the setting changes, so calling this every frame costs next to
    // nothing.
    if (wanted != _state->vSync) {
        _state->vSync = wanted;
        if (_state->gl) {
            _state->gl->SetVSync(wanted);
        } else {
            SDL_RenderSetVSync(_state->renderer, wanted);
        }
    }
}

}  // namespace Engine::Sdl
