#pragma once

#include <ostream>

#include "app/HostOptions.h"

namespace Host {

// The window and the screenshots live in a module of their own (see src/app/CMakeLists.txt),
// loaded only for a run that draws. These run it: the windowed game, or the offscreen screenshot
// (WindowHost.h says what each does). A module that cannot be loaded is an error naming it, and
// exit code 1.
//
// A browser page's front end returns RunGoesOn from RunWindowedModule: the page calls the run's
// frames from then on and the run ends the process itself, so what it writes to (the trace, the
// error lines, the player's log) must outlive the call.
constexpr int RunGoesOn = -1;
int RunWindowedModule(const Options& options, std::ostream& trace, std::ostream& errors);
int RunScreenshotModule(const Options& options, std::ostream& trace, std::ostream& errors);

}  // namespace Host
