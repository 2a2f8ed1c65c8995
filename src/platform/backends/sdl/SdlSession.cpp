#include "platform/backends/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine::Sdl {
namespace {

constexpr const char* OffscreenDriver = "offscreen";

// Sessions alive; the font and image libraries start with the first and stop with the last.
int& LibraryUsers() {
    static int users = 0;
    return users;
}

std::runtime_error Failure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

bool SdlSession::HasOffscreenDriver() {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        if (const char* name = SDL_GetVideoDriver(i);
            name != nullptr && std::strcmp(name, OffscreenDriver) == 0) {
            return true;
        }
    }
    return false;
}

SdlSession::SdlSession(Video video) : _video(video) {
    // A finger on a touch screen is a touch, never also a mouse: the event system would see
    // every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL's own handlers would make SIGTERM and SIGINT a quit event, a run that ends as if it had
    // finished; the program's handlers (Engine::StopSignals) decide how a signal ends it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        throw Failure("SDL could not start");
    }
    if (_video != Video::None) {
        if (_video == Video::Offscreen) {
            // Over whatever the environment asks for: offscreen means no display at all.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, OffscreenDriver, SDL_HINT_OVERRIDE);
            // A window's picture in its own memory. Left to itself SDL would put a GPU renderer
            // behind it, which here is a software emulation of one: twice the work each frame.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            const std::runtime_error error = Failure("SDL video could not start");
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
            throw error;
        }
        // Without a display SDL falls back on a driver that shows nothing: a window nobody can
        // see would run on for ever, so say so instead.
        if (const char* driver = SDL_GetCurrentVideoDriver();
            _video == Video::Display && driver != nullptr &&
            (std::strcmp(driver, OffscreenDriver) == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error(
                "no display to open a window on (DISPLAY or WAYLAND_DISPLAY is not set); "
                "run boxing --headless, or boxing --screenshot FILE to draw offscreen");
        }
    }
    if (LibraryUsers() == 0) {
        if (TTF_Init() != 0) {
            const std::runtime_error error = Failure("the font library could not start");
            SDL_QuitSubSystem(_video != Video::None ? SDL_INIT_VIDEO | SDL_INIT_EVENTS
                                                    : SDL_INIT_EVENTS);
            throw error;
        }
        // PNG is all the game loads; a failure here shows when a sprite is loaded.
        IMG_Init(IMG_INIT_PNG);
    }
    ++LibraryUsers();
}

SdlSession::~SdlSession() {
    if (--LibraryUsers() == 0) {
        IMG_Quit();
        TTF_Quit();
    }
    if (_video != Video::None) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (_video == Video::Offscreen && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        // A window on the display opened later is the display's again.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
        SDL_Quit();
    }
}

}  // namespace Engine::Sdl
