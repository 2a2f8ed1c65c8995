#include "app/WindowHost.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/FirstFocus.h"
#include "app/GalleryTour.h"
#include "app/HostSession.h"
#include "app/RunInput.h"
#include "app/ScriptedPlayer.h"
#include "app/StallGuard.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/MainScene.h"
#include "platform/backends/sdl/FrameCapture.h"
#include "platform/backends/sdl/FramePacer.h"
#include "platform/backends/sdl/MainWindow.h"
#include "platform/backends/sdl/OffscreenTarget.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"

namespace Host {
namespace {

// A frame that took longer (a stall, a window being dragged) still moves the game on by this
// much only, so that nothing jumps through a wall or skips a phase.
constexpr float LongestFrameSeconds = 0.1f;

int FirstScene(const Options& options) {
    return options.gallery ? GalleryScene::BuildIndex : MainScene::BuildIndex;
}

// The gallery waits for its visitor as long as they like: only the game can stall.
std::string Stalled(StallGuard& guard, Engine::World& world, const Options& options) {
    return options.gallery ? std::string() : guard.AfterFrame(world);
}

int PlayInWindow(const Options& options, std::ostream& trace) {
    using Clock = std::chrono::steady_clock;
    Engine::World world;
    Engine::Sdl::MainWindow window({});
    window.SyncScreen(world);
    auto& capture = world.Service<Engine::Sdl::FrameCapture>();
    window.Attach(capture);
    RegisterGame(world, options, trace);
    RunInput input(options, world);
    input.BeforeLoad();
    world.LoadScene(FirstScene(options));

    StallGuard guard;
    Clock::time_point frameStart = Clock::now();
    Clock::time_point previousStart = frameStart;
    // Once a recording has played out, the person at the window takes over.
    while (window.PumpEvents(world, !input.Replaying() || input.ReplayDone())) {
        const float elapsed = std::chrono::duration<float>(frameStart - previousStart).count();
        world.Step(input.BeforeStep(std::clamp(elapsed, 0.0f, LongestFrameSeconds)));
        if (const std::string stalled = Stalled(guard, world, options); !stalled.empty()) {
            throw std::runtime_error(stalled);
        }
        window.SetVSync(Engine::Application::VSyncCount());
        window.Present(capture);
        if (world.QuitRequested()) {
            break;
        }
        if (const auto next = Engine::Sdl::NextFrameStart(frameStart, Clock::now(),
                                                          Engine::Application::VSyncCount(),
                                                          Engine::Application::TargetFrameRate())) {
            std::this_thread::sleep_until(*next);
        }
        previousStart = frameStart;
        frameStart = Clock::now();
    }
    input.Finish();
    return 0;
}

// Plays the frames asked for offscreen and saves the last one as a picture.
int PlayOffscreen(const Options& options, std::ostream& trace, std::ostream& errors) {
    Engine::Sdl::OffscreenTarget target(OffscreenWidth, OffscreenHeight);
    Engine::World world;
    UseFixedStep(world);
    auto& capture = world.Service<Engine::Sdl::FrameCapture>();
    target.Attach(capture);
    RegisterGame(world, options, trace);
    RunInput input(options, world);
    input.BeforeLoad();
    world.LoadScene(FirstScene(options));

    ScriptedPlayer player(options.moves);
    GalleryTour tour;
    StallGuard guard;
    for (int frame = 0; frame < options.frames && !world.QuitRequested() && !input.ReplayDone();
         ++frame) {
        // Only the last frame is painted; the others need no picture.
        capture.SetEnabled(frame + 1 == options.frames || input.LastReplayFrameNext());
        // Headless ends on the last fight's result; here the player stops at it instead, so
        // that the result stays on the screen.
        if (input.Replaying()) {
            // The recording plays in place of the scripted player and the tour.
        } else if (options.gallery) {
            tour.BeforeFrame(world);
        } else if (player.ResultsSeen() < options.fights) {
            player.BeforeFrame(world);
        }
        world.Step(input.BeforeStep(FixedFrameSeconds));
        if (!input.Replaying()) {
            GainFocusAfterFirstFrame(world);
        }
        if (const std::string stalled = Stalled(guard, world, options); !stalled.empty()) {
            throw std::runtime_error(stalled);
        }
    }
    input.Finish();
    if (capture.Captured() == 0) {
        // The game quit before the last frame: the picture is of the world it left.
        capture.Capture();
    }
    target.Present(capture);
    if (const std::string failure = target.SavePng(*options.screenshot); !failure.empty()) {
        errors << "boxing: can't write the screenshot " << failure << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int RunWindowed(const Options& options, std::ostream& trace, std::ostream& errors) {
    return RunSession(options, trace, errors, [&] { return PlayInWindow(options, trace); });
}

int RunScreenshot(const Options& options, std::ostream& trace, std::ostream& errors) {
    return RunSession(options, trace, errors,
                      [&] { return PlayOffscreen(options, trace, errors); });
}

}  // namespace Host

// The module's entry points (see WindowEntry.h), unmangled so that the executable finds them.
extern "C" __attribute__((visibility("default"))) int BoxingRunWindowed(
    const Host::Options& options, std::ostream& trace, std::ostream& errors) {
    return Host::RunWindowed(options, trace, errors);
}

extern "C" __attribute__((visibility("default"))) int BoxingRunScreenshot(
    const Host::Options& options, std::ostream& trace, std::ostream& errors) {
    return Host::RunScreenshot(options, trace, errors);
}
