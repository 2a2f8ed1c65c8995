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
            return {options.frames, options.replay ? OnDriverOver::EndWell : OnDriverOver::GoOn,
                    true};
        case RunKind::Window:
            return {std::nullopt, OnDriverOver::GoOn, false};
    }
    return {};
}

int RunLoop(Engine::World& world, FrameSource& frames, Driver& driver, RunInput& input,
            StallGuard& guard, const RunEnd& end, std::ostream& errors) {
    const bool endsWithTheDriver = end.onDriverOver != RunEnd::OnDriverOver::GoOn;
    int exitCode = 0;
    for (int frame = 0; !world.QuitRequested() && Engine::StopSignals::Received() == 0; ++frame) {
        if (end.frames && frame >= *end.frames) {
            break;
        }
        if (endsWithTheDriver) {
            if (const std::optional<Ending> over = driver.Over(world)) {
                if (end.onDriverOver == RunEnd::OnDriverOver::End) {
                    exitCode = over->exitCode;
                    if (!over->line.empty()) {
                        errors << "boxing: " << over->line << "\n";
                    }
                }
                break;
            }
        }
        const bool lastFrame = (end.frames && frame + 1 == *end.frames) ||
                               (endsWithTheDriver && driver.LastFrameNext());
        if (!frames.BeginFrame(world, driver.PersonAtTheControls(), lastFrame)) {
            break;
        }
        driver.BeforeFrame(world);
        world.Step(input.BeforeStep(frames.FrameSeconds()));
        driver.AfterFrame(world);
        if (const std::string stalled = guard.AfterFrame(world); !stalled.empty()) {
            errors << "boxing: " << stalled << "\n";
            if (end.stallEnds) {
                exitCode = 1;
                break;
            }
        }
        frames.EndFrame(world);
    }
    input.Finish();
    // A run stopped from outside is unfinished: it leaves no picture to pass for a finished one.
    if (Engine::StopSignals::Received() != 0) {
        return 1;
    }
    return exitCode == 0 ? frames.Finish(world, errors) : exitCode;
}

int Play(const Options& options, std::ostream& trace, std::ostream& errors, FrameSource& frames) {
    Engine::World world;
    frames.Attach(world);
    RegisterGame(world, options, trace);
    RunInput input(options, world);
    input.BeforeLoad();
    world.LoadScene(options.gallery ? GalleryScene::BuildIndex : MainScene::BuildIndex);
    const std::unique_ptr<Driver> driver = ChooseDriver(options, frames.Kind(), input);
    StallGuard guard(world);
    return RunLoop(world, frames, *driver, input, guard, RunEnd::Of(frames.Kind(), options),
                   errors);
}

}  // namespace Host
