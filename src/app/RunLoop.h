#pragma once

#include <optional>
#include <ostream>

#include "app/Driver.h"
#include "app/FrameSource.h"
#include "app/HostOptions.h"

namespace Engine {
class World;
}

namespace Host {

class RunInput;
class StallGuard;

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
// signal stopped it, the source (a screenshot is written). Returns the exit code; errors are
// "boxing: …" lines on `errors`.
int RunLoop(Engine::World& world, FrameSource& frames, Driver& driver, RunInput& input,
            StallGuard& guard, const RunEnd& end, std::ostream& errors);

// A whole run of the game or the gallery (as the options say) on these frames: the world, the
// game registered in it, the run input, the first scene, the driver and the stall guard, and the
// loop over them. RunSession around it is the caller's.
int Play(const Options& options, std::ostream& trace, std::ostream& errors, FrameSource& frames);

}  // namespace Host
