#pragma once

#include <memory>
#include <string>

#include "platform/backends/sdl/DrawList.h"

namespace Engine {
class World;
}

namespace Engine::Sdl {

class FrameCapture;

// The game's window: a resizable SDL window drawn with OpenGL ES where a context can be made, else
// with SDL's renderer, the source of a world's input and
// the size of its screen. The screen is the window's drawable area in pixels (more than the
// window's own size on a high-density display), and every position handed to the game is in
// those pixels with the origin at the bottom left, as the user interface counts.
//
// What goes in: the mouse as the pointer (left button); touches with small finger ids (the mouse
// events SDL makes up from touches are dropped, so a tap is not seen twice); Escape, S, R, Space
// and Return; focus gained or lost as the application's focus; a resize as the screen's size.
class MainWindow {
public:
    struct Settings {
        std::string title = "Boxing";
        // In window units; a portrait phone's shape to begin with.
        int width = 450;
        int height = 800;
        // A window of SDL's offscreen driver: no display needed.
        bool offscreen = false;
    };

    // Throws std::runtime_error with SDL's reason when the window or its renderer cannot be made.
    explicit MainWindow(const Settings& settings);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Sets the world's screen to the drawable size; PumpEvents keeps it so.
    void SyncScreen(World& world);
    // Handles every event waiting, for the frame about to run. False once the window was closed.
    // Without `deviceInput` (a recording plays instead) the person's input and the window's focus
    // changes are dropped; closing and resizing the window still count.
    bool PumpEvents(World& world, bool deviceInput = true);
    // Has the capture draw its frames in this window, when the GL renderer draws.
    void Attach(FrameCapture& capture) const;
    bool DrawsWithGl() const;
    // Shows the frame the capture took: swaps in what the GL renderer drew, or paints the draw
    // list.
    void Present(const FrameCapture& capture);
    // On for any count above 0; the display cannot wait for more than one blank.
    void SetVSync(int vSyncCount);

    int DrawableWidth() const;
    int DrawableHeight() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Engine::Sdl
