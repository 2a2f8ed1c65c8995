#pragma once

#include <memory>
#include <optional>
#include <ostream>

#include "app/Driver.h"
#include "app/FrameSource.h"
#include "app/HostOptions.h"
#include "app/RunInput.h"
#include "app/StallGuard.h"
#include "platform/core/World.h"

namespace Host {

// When a run ends, besides the game quitting.
struct RunEnd {
    // What the run does once its driver's part is over.
    enum class OnDriverOver {
        // Ends, as the driver says (headless: the fights are over, the recording has played out).
        End,
        // Ends well, whatever the driver says (a screenshot ends with its recording).
        EndWell,
        // Goes on (a person takes over in a window; a screenshot leaves the last result on the
        // screen for its remaining frames).
        GoOn,
    };

    // A screenshot's length in frames.
    std::optional<int> frames;
    OnDriverOver onDriverOver = OnDriverOver::End;
    // A stall ends every run but a window's: a person there can always press something (R starts
    // afresh, Escape leaves), so the window says it once and waits.
    bool stallEnds = true;

    static RunEnd Of(RunKind kind, const Options& options);
};

// The one frame loop of every kind of run: each frame the source begins it, the driver feeds its
// input, the world steps by the source's time (or the recording's), the stall guard looks, the
// source shows it; until the game quits, the end condition is met, the source is closed, or a stop
// signal came (Engine::StopSignals). Then the run input is finished and, if all went well and no
// signal stopped it, the source (a screenshot is written). Errors are "boxing: …" lines on
// `errors`.
//
// A frame at a time, so that a host whose frames are called from outside (a browser page's
// animation frames) runs the same loop as one that runs it to its end (RunLoop).
class FrameLoop {
public:
    FrameLoop(Engine::World& world, FrameSource& frames, Driver& driver, RunInput& input,
              StallGuard& guard, const RunEnd& end, std::ostream& errors);

    // Runs the next frame, or ends the run: then the exit code, and no frame runs after it.
    std::optional<int> Next();

private:
    // False once the run is to end before or after this frame, with `_exitCode` set.
    bool Frame();
    int Finish();

    Engine::World& _world;
    FrameSource& _frames;
    Driver& _driver;
    RunInput& _input;
    StallGuard& _guard;
    RunEnd _end;
    std::ostream& _errors;
    int _frame = 0;
    int _exitCode = 0;
    std::optional<int> _ended;
};

// The loop from its first frame to its end. Returns the exit code.
int RunLoop(Engine::World& world, FrameSource& frames, Driver& driver, RunInput& input,
            StallGuard& guard, const RunEnd& end, std::ostream& errors);

// A whole run of the game or the gallery (as the options say) on these frames: the world, the
// game registered in it, the run input, the first scene, the driver and the stall guard, and the
// loop over them, kept together for as long as the run goes on. The options, the streams and the
// frame source must outlive it. RunSession around it is the caller's.
class GameRun {
public:
    GameRun(const Options& options, std::ostream& trace, std::ostream& errors, FrameSource& frames);
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // As FrameLoop::Next.
    std::optional<int> NextFrame() { return _loop.Next(); }

private:
    Engine::World _world;
    RunInput _input;
    std::unique_ptr<Driver> _driver;
    StallGuard _guard;
    FrameLoop _loop;
};

// A GameRun from its first frame to its end. Returns the exit code.
int Play(const Options& options, std::ostream& trace, std::ostream& errors, FrameSource& frames);

}  // namespace Host
