/*
 * Wraps a run in its setup and cleanup and prepares the world it plays in. RunSession goes through
 * BeginSession, the caller's `play` and EndSession in that order, and a std::exception thrown by
 * `play` still leads to EndSession.
 */
#include "app/HostSession.h"

#include <exception>

#include "app/TraceRecorder.h"
#include "base/tools/Storage.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/MainScene.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Screen.h"

namespace Host {

// The folder is set first, so that --reset clears the store in --data-dir and not the one in the
// default place.
void BeginSession(const Options& options) {
    if (options.dataDirectory) {
        Engine::PlayerPrefs::SetDataDirectory(*options.dataDirectory);
    }
    if (options.reset) {
        BaseModule::Tools::Storage::Clear();
    }
}

int EndSession(const Options& options, std::ostream& trace, std::ostream& errors, int exitCode) {
    Engine::PlayerPrefs::Close();
    if (options.trace && !TraceWrittenInFull(trace, errors)) {
        return 1;
    }
    return exitCode;
}

int RunSession(const Options& options, std::ostream& trace, std::ostream& errors,
               const std::function<int()>& play) {
    BeginSession(options);
    int exitCode = 1;
    try {
        exitCode = play();
    } catch (const std::exception& error) {
        errors << "boxing: " << error.what() << "\n";
        exitCode = 1;
    }
    return EndSession(options, trace, errors, exitCode);
}

void RegisterGame(Engine::World& world, const Options& options, std::ostream& trace) {
    Engine::Application::Attach(world);
    // The builder keeps references to `options` and `trace`, so both must outlive every load of
    // the scene. The recorder is created before Build, which puts it ahead of the scene's own
    // objects.
    world.RegisterScene(MainScene::BuildIndex, [&options, &trace](Engine::World& w) {
        if (options.trace) {
            w.CreateObject("Trace").AddComponent<TraceRecorder>().out = &trace;
        }
        MainScene::Build(w);
    });
    GalleryScene::Register(world);
}

ScreenSize OffscreenScreen(const Options& options) {
    return options.size.value_or(OffscreenSize);
}

void UseFixedStep(Engine::World& world, ScreenSize size) {
    world.Service<Engine::UI::Screen>().SetSize(size.width, size.height);
    world.SetFixedDeltaTime(FixedFrameSeconds);
}

}  // namespace Host
