#pragma once

#include <functional>
#include <ostream>

#include "app/HostOptions.h"

namespace Engine {
class World;
}

namespace Host {

// Runs that draw nothing on a screen (headless and screenshots) play at this size, unless --size
// gives another, and at this step.
constexpr ScreenSize OffscreenSize{720, 1280};
constexpr float FixedFrameSeconds = 1.0f / 60.0f;

// What every kind of run does around its frames: before, the preference store is pointed at
// --data-dir and cleared for --reset; an error that ends `play` becomes one "boxing: …" line and
// exit 1; after, the store is closed and a --trace checked to its end. Returns `play`'s exit code,
// or 1 if the trace was cut short.
int RunSession(const Options& options, std::ostream& trace, std::ostream& errors,
               const std::function<int()>& play);
// RunSession's two halves, for a run whose frames go on after the call that began it (a browser
// page's): the store pointed and cleared; then, with the run's exit code, the store closed and
// the trace checked. Returns the exit code the run ends with.
void BeginSession(const Options& options);
int EndSession(const Options& options, std::ostream& trace, std::ostream& errors, int exitCode);

// Everything a run's world needs before its first load: the application's services, scene 0 (with
// a trace recorder at its front when --trace asks for one) and the gallery.
void RegisterGame(Engine::World& world, const Options& options, std::ostream& trace);

// The size of a run that draws nowhere: --size, else OffscreenSize.
ScreenSize OffscreenScreen(const Options& options);

// A world that draws nowhere: a screen of `size` and a fixed step of FixedFrameSeconds.
void UseFixedStep(Engine::World& world, ScreenSize size);

}  // namespace Host
