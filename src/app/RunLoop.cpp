/*
 * Drives a run frame by frame. GameRun builds the world, input, driver, guard and loop in the
 * order they depend on each other, and FrameLoop::Next then either runs one frame or finishes the
 * run and yields its exit code. Play and RunLoop just repeat that until a code appears.
 */
#include "app/RunLoop.h"

#include "app/Drivers.h"
#include "app/HostSession.h"
#include "app/RunInput.h"
#include "app/StallGuard.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/MainScene.h"
#include "platform/core/World.h"
#include "platform/device/StopSignals.h"

namespace Host {

RunEnd RunEnd::Of(RunKind kind, const Options& options) {
    switch (kind) {
        case RunKind::Headless:
            return {};
        case RunKind::Screenshot:
            // A replayed screenshot may stop before its frame count, as soon as the recording is
            // over. Without a replay the frame count decides.
            return {options.frames, options.replay ? OnDriverOver::EndWell : OnDriverOver::GoOn,
                    true};
        case RunKind::Window:
            return {std::nullopt, OnDriverOver::GoOn, false};
    }
    return {};
}

FrameLoop::FrameLoop(Engine::World& world, FrameSource& frames, Driver& driver, RunInput& input,
                     StallGuard& guard, const RunEnd& end, std::ostream& errors)
    : _world(world),
      _frames(frames),
      _driver(driver),
      _input(input),
      _guard(guard),
      _end(end),
      _errors(errors) {}

std::optional<int> FrameLoop::Next() {
    // Once the run has ended, _ended holds the code, and further calls return it without running a
    // frame or finishing twice.
    if (!_ended && !Frame()) {
        _ended = Finish();
        return _ended;
    }
    return _ended;
}

bool FrameLoop::Frame() {
    if (_world.QuitRequested() || Engine::StopSignals::Received() != 0) {
        return false;
    }
    // _frame counts completed frames: with a limit of 3, frames 0, 1 and 2 run and the next call
    // stops here.
    if (_end.frames && _frame >= *_end.frames) {
        return false;
    }
    // With GoOn the driver is never asked whether it is over.
    const bool endsWithTheDriver = _end.onDriverOver != RunEnd::OnDriverOver::GoOn;
    if (endsWithTheDriver) {
        if (const std::optional<Ending> over = _driver.Over(_world)) {
            // For EndWell the driver's line and exit code are dropped, and _exitCode stays 0.
            if (_end.onDriverOver == RunEnd::OnDriverOver::End) {
                _exitCode = over->exitCode;
                if (!over->line.empty()) {
                    _errors << "boxing: " << over->line << "\n";
                }
            }
            return false;
        }
    }
    // Tells the source ahead of time that this frame is the last: with a limit of 3, when _frame
    // is 2. A quit, signal or stall can still end the run without such a notice.
    const bool lastFrame = (_end.frames && _frame + 1 == *_end.frames) ||
                           (endsWithTheDriver && _driver.LastFrameNext());
    if (!_frames.BeginFrame(_world, _driver.PersonAtTheControls(), lastFrame)) {
        return false;
    }
    // The driver acts first, then the run input feeds any replayed frame and records, and only
    // then does the world step, so all input is in place for this frame.
    _driver.BeforeFrame(_world);
    _world.Step(_input.BeforeStep(_frames.FrameSeconds()));
    _driver.AfterFrame(_world);
    if (const std::string stalled = _guard.AfterFrame(_world); !stalled.empty()) {
        _errors << "boxing: " << stalled << "\n";
        // A stall that ends the run returns before EndFrame, so that frame is neither shown nor
        // counted.
        if (_end.stallEnds) {
            _exitCode = 1;
            return false;
        }
    }
    _frames.EndFrame(_world);
    ++_frame;
    return true;
}

int FrameLoop::Finish() {
    // Comes first, and may throw: a record that failed to reach its file then ends the run before
    // the source is finished.
    _input.Finish();
    // A run stopped from outside is unfinished: it leaves no picture to pass for a finished one.
    if (Engine::StopSignals::Received() != 0) {
        return 1;
    }
    return _exitCode == 0 ? _frames.Finish(_world, _errors) : _exitCode;
}

namespace {

// Frames until the run ends; its exit code.
template <typename Run>
int ToItsEnd(Run& run) {
    for (;;) {
        if (const std::optional<int> exitCode = run()) {
            return *exitCode;
        }
    }
}

// The world as the run input finds it: attached to its frames, the game registered.
Engine::World& Prepared(Engine::World& world, FrameSource& frames, const Options& options,
                        std::ostream& trace) {
    // Called from GameRun's initialiser list, so that both steps are done before RunInput's
    // constructor receives the world.
    frames.Attach(world);
    RegisterGame(world, options, trace);
    return world;
}

// The first scene loaded, with the screen the recording starts on, and who plays it.
std::unique_ptr<Driver> FirstSceneDriver(Engine::World& world, const Options& options,
                                         FrameSource& frames, RunInput& input) {
    // Must precede LoadScene, so the scene loads at the recorded screen size rather than being
    // resized afterwards.
    input.BeforeLoad();
    world.LoadScene(options.gallery ? GalleryScene::BuildIndex : MainScene::BuildIndex);
    return ChooseDriver(options, frames.Kind(), input);
}

}  // namespace

int RunLoop(Engine::World& world, FrameSource& frames, Driver& driver, RunInput& input,
            StallGuard& guard, const RunEnd& end, std::ostream& errors) {
    FrameLoop loop(world, frames, driver, input, guard, end, errors);
    auto next = [&loop] { return loop.Next(); };
    return ToItsEnd(next);
}

// Members are initialised in the order the class declares them, and each one here uses those
// before it. Reordering the declarations would hand out references to objects not yet built.
GameRun::GameRun(const Options& options, std::ostream& trace, std::ostream& errors,
                 FrameSource& frames)
    : _input(options, Prepared(_world, frames, options, trace)),
      _driver(FirstSceneDriver(_world, options, frames, _input)),
      _guard(_world),
      _loop(_world, frames, *_driver, _input, _guard, RunEnd::Of(frames.Kind(), options), errors) {}

int Play(const Options& options, std::ostream& trace, std::ostream& errors, FrameSource& frames) {
    GameRun run(options, trace, errors, frames);
    auto next = [&run] { return run.NextFrame(); };
    return ToItsEnd(next);
}

}  // namespace Host
