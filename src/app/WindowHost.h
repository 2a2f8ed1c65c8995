#pragma once

#include <ostream>

#include "app/HostOptions.h"

namespace Host {

// Runs scene 0 in a window for a person to play, at real time, until the window is closed or the
// game quits; a stall is said once on `errors` and the window waits on. Returns the process's exit
// code.
int RunWindowed(const Options& options, std::ostream& trace, std::ostream& errors);

// Runs scene 0 offscreen at the fixed step of 1/60 s with the scripted player at the controls, as
// headless does, for `options.frames` frames (fewer if the game quits), and writes the last frame
// drawn to `options.screenshot` as PNG. The player leaves the result of the last of
// `options.fights` on the screen. Returns the process's exit code.
int RunScreenshot(const Options& options, std::ostream& trace, std::ostream& errors);

}  // namespace Host
