#include "app/HeadlessHost.h"

#include "app/FirstFocus.h"
#include "app/GalleryTour.h"
#include "app/HostSession.h"
#include "app/RunInput.h"
#include "app/ScriptedPlayer.h"
#include "app/StallGuard.h"
#include "base/tools/ui/PageScrollRect.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/MainScene.h"
#include "platform/core/World.h"

namespace Host {
namespace {
// A fight that takes longer than this has stalled: better an error than a process that never ends.
constexpr double SecondsPerFightAtMost = 30.0 * 60.0;
// The tour takes a few seconds a page; far beyond that it has lost its way.
constexpr double GallerySecondsAtMost = 120.0;

// The gallery with its scripted visitor, or a recorded one, until the visitor leaves with Escape.
int PlayGallery(const Options& options, std::ostream& trace, std::ostream& errors) {
    Engine::World world;
    RegisterGame(world, options, trace);
    UseFixedStep(world);
    RunInput input(options, world);
    input.BeforeLoad();
    world.LoadScene(GalleryScene::BuildIndex);
    GalleryTour tour;
    while (!world.QuitRequested()) {
        if (input.ReplayDone()) {
            // No one is left to press Escape: a headless gallery that stays open never ends.
            errors << "boxing: the recording ended on page "
                   << world.FindAnyComponent<BaseModule::Tools::UI::PageScrollRect>()
                          ->CurrentPageIndex()
                   << " without leaving the gallery\n";
            return 1;
        }
        if (!input.Replaying()) {
            if (world.GetTime().time > GallerySecondsAtMost) {
                errors << "boxing: the gallery tour did not end after " << tour.PagesTurned()
                       << " pages\n";
                return 1;
            }
            tour.BeforeFrame(world);
        }
        world.Step(input.BeforeStep(FixedFrameSeconds));
    }
    input.Finish();
    return 0;
}

// Fights with the scripted player, or a recorded one, until the asked-for number are over.
int PlayGame(const Options& options, std::ostream& trace, std::ostream& errors) {
    Engine::World world;
    RegisterGame(world, options, trace);
    UseFixedStep(world);
    RunInput input(options, world);
    ScriptedPlayer player(options.moves);
    StallGuard guard;
    input.BeforeLoad();
    world.LoadScene(MainScene::BuildIndex);
    // A replay runs as long as its recording; the scripted player as long as its fights.
    int exitCode = 0;
    while (!world.QuitRequested() &&
           (input.Replaying() ? !input.ReplayDone() : player.ResultsSeen() < options.fights)) {
        if (!input.Replaying() && world.GetTime().time > SecondsPerFightAtMost * options.fights) {
            errors << "boxing: the headless game stalled after " << player.ResultsSeen() << " of "
                   << options.fights << " fights\n";
            exitCode = 1;
            break;
        }
        if (!input.Replaying()) {
            player.BeforeFrame(world);
        }
        world.Step(input.BeforeStep(FixedFrameSeconds));
        if (!input.Replaying()) {
            GainFocusAfterFirstFrame(world);
        }
        if (const std::string stalled = guard.AfterFrame(world); !stalled.empty()) {
            errors << "boxing: " << stalled << "\n";
            exitCode = 1;
            break;
        }
    }
    input.Finish();
    return exitCode;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& trace, std::ostream& errors) {
    return RunSession(options, trace, errors, [&] {
        return options.gallery ? PlayGallery(options, trace, errors)
                               : PlayGame(options, trace, errors);
    });
}

}  // namespace Host
