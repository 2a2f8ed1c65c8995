#include "app/HeadlessHost.h"

#include <stdexcept>

#include "app/FirstFocus.h"
#include "app/GalleryTour.h"
#include "app/RunInput.h"
#include "app/ScriptedPlayer.h"
#include "app/StallGuard.h"
#include "app/TraceRecorder.h"
#include "base/tools/Storage.h"
#include "base/tools/ui/PageScrollRect.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/MainScene.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Screen.h"

namespace Host {
namespace {
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int HeadlessWidth = 720;
constexpr int HeadlessHeight = 1280;
// A fight that takes longer than this has stalled: better an error than a process that never ends.
constexpr double SecondsPerFightAtMost = 30.0 * 60.0;
// The tour takes a few seconds a page; far beyond that it has lost its way.
constexpr double GallerySecondsAtMost = 120.0;

// The gallery with its scripted visitor, or a recorded one, until the visitor leaves with Escape.
int RunGallery(const Options& options, std::ostream& errors) {
    Engine::World world;
    Engine::Application::Attach(world);
    world.Service<Engine::UI::Screen>().SetSize(HeadlessWidth, HeadlessHeight);
    world.SetFixedDeltaTime(FrameSeconds);
    GalleryScene::Register(world);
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
        world.Step(input.BeforeStep(FrameSeconds));
    }
    input.Finish();
    return 0;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& trace, std::ostream& errors) {
    if (options.dataDirectory) {
        Engine::PlayerPrefs::SetDataDirectory(*options.dataDirectory);
    }
    if (options.reset) {
        BaseModule::Tools::Storage::Clear();
    }

    if (options.gallery) {
        int galleryExit = 1;
        try {
            galleryExit = RunGallery(options, errors);
        } catch (const std::runtime_error& error) {
            errors << "boxing: " << error.what() << "\n";
        }
        Engine::PlayerPrefs::Close();
        return galleryExit;
    }

    int exitCode = 0;
    try {
        Engine::World world;
        Engine::Application::Attach(world);
        world.Service<Engine::UI::Screen>().SetSize(HeadlessWidth, HeadlessHeight);
        world.SetFixedDeltaTime(FrameSeconds);
        world.RegisterScene(MainScene::BuildIndex, [&](Engine::World& w) {
            if (options.trace) {
                w.CreateObject("Trace").AddComponent<TraceRecorder>().out = &trace;
            }
            MainScene::Build(w);
        });

        RunInput input(options, world);
        ScriptedPlayer player(options.moves);
        StallGuard guard;
        input.BeforeLoad();
        world.LoadScene(MainScene::BuildIndex);
        // A replay runs as long as its recording; the scripted player as long as its fights.
        while (!world.QuitRequested() &&
               (input.Replaying() ? !input.ReplayDone() : player.ResultsSeen() < options.fights)) {
            if (!input.Replaying() &&
                world.GetTime().time > SecondsPerFightAtMost * options.fights) {
                errors << "boxing: the headless game stalled after " << player.ResultsSeen()
                       << " of " << options.fights << " fights\n";
                exitCode = 1;
                break;
            }
            if (!input.Replaying()) {
                player.BeforeFrame(world);
            }
            world.Step(input.BeforeStep(FrameSeconds));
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
    } catch (const std::runtime_error& error) {
        errors << "boxing: " << error.what() << "\n";
        exitCode = 1;
    }
    Engine::PlayerPrefs::Close();
    if (options.trace && !TraceWrittenInFull(trace, errors)) {
        exitCode = 1;
    }
    return exitCode;
}

}  // namespace Host
