#pragma once

namespace BaseModule {

// Makes the base library's components known to scene files under their class names, with their
// start-up checks (a window manager's ids). Once per program, after the engine's.
void RegisterComponents();

}  // namespace BaseModule
