// The window of a browser page: the game runs on the page's canvas, a frame at each of the page's
// animation frames, and ends the program itself when it is over (the page offers to play again).
#include <emscripten/emscripten.h>

#include <exception>
#include <memory>
#include <optional>

#include "app/HostSession.h"
#include "app/RunLoop.h"
#include "app/WindowFrames.h"
#include "app/WindowModule.h"
#include "platform/backends/sdl/FramePacer.h"
#include "platform/device/Application.h"

namespace Host {
namespace {

// The page's animation frames are the beat: the pacer only measures the time between them.
class AnimationFrameClock final : public Engine::Sdl::PaceClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepUntil(TimePoint /*wakeUp*/) override {}
};

// Everything a run holds between the page's frames.
struct PageRun {
    PageRun(const Options& runOptions, std::ostream& runTrace, std::ostream& runErrors)
        : options(runOptions),
          trace(runTrace),
          errors(runErrors),
          frames(options.size, clock),
          run(options, trace, errors, frames) {}

    Options options;
    std::ostream& trace;
    std::ostream& errors;
    AnimationFrameClock clock;
    WindowFrames frames;
    GameRun run;
    // Animation frames per game frame: a game that asks for fewer frames a second than the
    // display shows skips some of them.
    int framesPerStep = 1;
};

std::unique_ptr<PageRun>& Running() {
    static std::unique_ptr<PageRun> running;
    return running;
}

// The page's frames at the display's rate, or every second (third…) one for a game that asks for
// fewer a second; a display's own rate is not known to the page, so 60 is assumed.
int AnimationFramesPerStep() {
    const int rate = Engine::Application::TargetFrameRate();
    if (rate <= 0 || rate >= Engine::Sdl::DefaultFrameRate) {
        return 1;
    }
    return (Engine::Sdl::DefaultFrameRate + rate / 2) / rate;
}

void End(int exitCode) {
    std::unique_ptr<PageRun> over = std::move(Running());
    const Options options = over->options;
    std::ostream& trace = over->trace;
    std::ostream& errors = over->errors;
    over.reset();
    exitCode = EndSession(options, trace, errors, exitCode);
    emscripten_cancel_main_loop();
    // Through the program's exit, so that what it writes to is flushed and the page hears of it.
    emscripten_force_exit(exitCode);
}

void AnimationFrame() {
    PageRun& running = *Running();
    std::optional<int> exitCode;
    try {
        exitCode = running.run.NextFrame();
    } catch (const std::exception& error) {
        running.errors << "boxing: " << error.what() << "\n";
        exitCode = 1;
    }
    if (exitCode) {
        End(*exitCode);
        return;
    }
    if (const int step = AnimationFramesPerStep(); step != running.framesPerStep) {
        running.framesPerStep = step;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, step);
    }
}

}  // namespace

int RunWindowedModule(const Options& options, std::ostream& trace, std::ostream& errors) {
    BeginSession(options);
    try {
        Running() = std::make_unique<PageRun>(options, trace, errors);
    } catch (const std::exception& error) {
        errors << "boxing: " << error.what() << "\n";
        return EndSession(options, trace, errors, 1);
    }
    // Not simulating an endless loop: that unwinds the stack by a JavaScript exception, which
    // WebAssembly's exception handling runs every destructor on the way for. main returns, and
    // the run lives on in Running().
    emscripten_set_main_loop(AnimationFrame, 0, 0);
    return RunGoesOn;
}

int RunScreenshotModule(const Options& /*options*/, std::ostream& /*trace*/, std::ostream& errors) {
    errors << "boxing: this build runs in a browser page, which takes no screenshots\n";
    return 2;
}

}  // namespace Host
