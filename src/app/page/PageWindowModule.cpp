// The window of a browser page: the game runs on the page's canvas, its frames on the page's
// animation frames at the rate the application asks for (as a desktop window's are), and ends the
// program itself when it is over (the page offers to play again).
#include <emscripten/emscripten.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "app/HostSession.h"
#include "app/RunLoop.h"
#include "app/WindowFrames.h"
#include "app/WindowModule.h"
#include "platform/backends/sdl/FramePacer.h"

namespace Host {
namespace {

// A page cannot sleep: its frames come at the display's rate, and those that come before the
// pacer's wake-up are let pass (a 120 Hz display runs a game that asks for 60 frames a second at
// every other one). Give or take a little, as an animation frame comes a little early or late.
class AnimationFrameClock final : public Engine::Sdl::PaceClock {
public:
    TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void SleepUntil(TimePoint wakeUp) override { _wakeUp = wakeUp; }

    bool Awake() { return Now() >= _wakeUp - Early; }

private:
    static constexpr std::chrono::milliseconds Early{4};
    TimePoint _wakeUp{};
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
};

std::unique_ptr<PageRun>& Running() {
    static std::unique_ptr<PageRun> running;
    return running;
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
    if (!running.clock.Awake()) {
        return;
    }
    std::optional<int> exitCode;
    try {
        exitCode = running.run.NextFrame();
    } catch (const std::exception& error) {
        running.errors << "boxing: " << error.what() << "\n";
        exitCode = 1;
    }
    if (exitCode) {
        End(*exitCode);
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
