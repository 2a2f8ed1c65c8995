#pragma once

#include <memory>

namespace Engine::Sdl {

// The SDL libraries set up for as long as anyone needs them: SDL itself (with video or without),
// the font library and the image library. Sessions are counted, so that windows, offscreen
// targets and tests each hold one and the libraries shut down with the last.
class SdlSession {
public:
    enum class Video {
        // No video subsystem: drawing goes to surfaces in memory.
        None,
        // The platform's own driver, for a window on the screen.
        Display,
        // SDL's offscreen driver: windows that exist only in memory, no display needed.
        Offscreen,
    };

    // Throws std::runtime_error with SDL's reason when a library cannot start.
    explicit SdlSession(Video video);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    // Whether this SDL was built with its offscreen video driver.
    static bool HasOffscreenDriver();

private:
    Video _video;
};

}  // namespace Engine::Sdl
