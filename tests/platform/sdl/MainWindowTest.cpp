/*
 * Checks how MainWindow turns SDL events into the world's input, focus and screen size. Each test
 * pushes hand-made events onto SDL's queue, lets PumpEvents carry them into the world, and reads
 * the result there. World.Step then closes the frame, so a press or release seen in one pump is
 * not mistaken for a new one in the next. PumpEvents also reports whether the window should go on,
 * which turns false on a quit event.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/backends/sdl/MainWindow.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace Engine::Sdl {
namespace {

// Keeps focus changes in the order they arrive, so a test can tell lost-then-gained from a single
// final state.
class FocusRecorder : public ComponentOf<FocusRecorder> {
public:
    std::vector<bool> changes;

protected:
    void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
};

// A window of the offscreen driver, fed SDL's own events as a display would send them.
class MainWindowTest : public ::testing::Test {
protected:
    static constexpr int Width = 200;
    static constexpr int Height = 100;

    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    void SetUp() override {
        MainWindow::Settings settings;
        settings.width = Width;
        settings.height = Height;
        settings.offscreen = true;
        window = std::make_unique<MainWindow>(settings);
        // Gives the world's screen the window's size before any event is handled.
        window->SyncScreen(world);
        // Whatever the driver queued on opening the window is not part of the test.
        window->PumpEvents(world);
        // A step of zero seconds ends the frame without moving game time.
        world.Step(0.0f);
    }

    // SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative
    // number on failure. A failed assertion here leaves only this helper; the test itself runs on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // The position is in window pixels from the top left. The default device 0 stands for a real
    // mouse, as opposed to SDL_TOUCH_MOUSEID.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    // Finger positions are fractions of the window from 0 to 1, not pixels, and are also measured
    // from the top left.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    // Zeroing the event leaves its repeat count at 0, which makes it a fresh press.
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }

    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    World world;
    // Declared after the world, so the window is destroyed first.
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, TheMouseIsThePointerInPixelsFromTheBottomLeft) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    ASSERT_TRUE(window->PumpEvents(world));
    // The reference is kept across later pumps and steps, and shows the current state each time it
    // is read.
    const Input& input = world.GetInput();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // The middle of the pixel in column 10, row 20 from the top of a 100-pixel-high window.
    EXPECT_EQ(input.MousePosition(), (Vector2{10.5f, 79.5f}));
    world.Step(0.0f);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    // Row 99 is the lowest of the 100, so its middle lies at 100 - 1 - 99 + 0.5 = 0.5 from the
    // bottom.
    motion.motion.y = 99;
    Push(motion);
    Push(MouseButton(SDL_MOUSEBUTTONUP, 50, 99));
    window->PumpEvents(world);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), (Vector2{50.5f, 0.5f}));
}

TEST_F(MainWindowTest, TouchesAreTouchesAndTheMouseMadeUpFromThemIsDropped) {
    Push(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    // This is the same spot as the finger, since 0.5 * 200 = 100 and 0.25 * 100 = 25, marked as
    // the mouse SDL makes up from touches. Were it let through, one tap would count as both a
    // touch and a click.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 25, SDL_TOUCH_MOUSEID));
    window->PumpEvents(world);
    const Input& input = world.GetInput();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    ASSERT_EQ(input.TouchCount(), 1u);
    // SDL's id 77 comes out as 0: the game sees small finger numbers, not SDL's own.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // x is 0.5 * 200 = 100 and y is (1 - 0.25) * 100 = 75. Unlike the mouse, no half pixel is
    // added, as a fraction already names a point.
    EXPECT_EQ(input.GetTouch(0).position, (Vector2{100.0f, 75.0f}));
    world.Step(0.0f);

    Push(Finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    window->PumpEvents(world);
    // A lifted finger is still listed in the frame it ends, so the game can see the Ended phase.
    ASSERT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(MainWindowTest, TheGameKeysGoDownAndUp) {
    struct Case {
        SDL_Keycode sdl;
        Engine::Key key;
    };
    for (const Case& c : {Case{SDLK_ESCAPE, Engine::Key::Escape}, Case{SDLK_s, Engine::Key::S},
                          Case{SDLK_r, Engine::Key::R}}) {
        SCOPED_TRACE(c.sdl);
        Push(Key(SDL_KEYDOWN, c.sdl));
        window->PumpEvents(world);
        EXPECT_TRUE(world.GetInput().GetKeyDown(c.key));
        // After this step the key must still read as held, although no further event arrives for
        // it.
        world.Step(0.0f);
        EXPECT_TRUE(world.GetInput().GetKey(c.key));
        Push(Key(SDL_KEYUP, c.sdl));
        window->PumpEvents(world);
        EXPECT_FALSE(world.GetInput().GetKey(c.key));
        // Closes the frame of the release before the next key's turn.
        world.Step(0.0f);
    }
    // A key held long enough to repeat goes down once.
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_ESCAPE);
    // Escape was released in the loop above, so only the repeat mark keeps this event from
    // counting as a new press.
    repeat.key.repeat = 1;
    Push(repeat);
    window->PumpEvents(world);
    EXPECT_FALSE(world.GetInput().GetKeyDown(Engine::Key::Escape));
}

TEST_F(MainWindowTest, FocusIsTheApplicationsFocus) {
    FocusRecorder& recorder = world.CreateObject("recorder").AddComponent<FocusRecorder>();
    world.Step(0.0f);
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Both changes arrive in one pump and have to be passed on separately and in order, not merged
    // into the final state.
    window->PumpEvents(world);
    EXPECT_EQ(recorder.changes, (std::vector{false, true}));
}

TEST_F(MainWindowTest, TheScreenFollowsTheWindowsSize) {
    EXPECT_EQ(world.Service<UI::Screen>().Width(), Width);
    EXPECT_EQ(world.Service<UI::Screen>().Height(), Height);
    ASSERT_TRUE(window->PumpEvents(world));
    // The offscreen driver resizes at once and reports it as a display would.
    SDL_Window* sdlWindow = nullptr;
    // The test has no handle to the window, so it tries ids upwards from 1; SDL gives null for an
    // unused one. Windows opened by earlier tests may have used up the low ids.
    for (Uint32 id = 1; sdlWindow == nullptr && id < 1000; ++id) {
        sdlWindow = SDL_GetWindowFromID(id);
    }
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 120, 300);
    // The new size reaches the world's screen through this pump, without another call to
    // SyncScreen.
    window->PumpEvents(world);
    EXPECT_EQ(world.Service<UI::Screen>().Width(), 120);
    EXPECT_EQ(world.Service<UI::Screen>().Height(), 300);
}

TEST_F(MainWindowTest, ClosingTheWindowEndsIt) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // False tells the caller's loop to stop.
    EXPECT_FALSE(window->PumpEvents(world));
}

}  // namespace
}  // namespace Engine::Sdl
