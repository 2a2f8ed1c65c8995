#pragma once

namespace BaseModule {

// Makes the base library's components known to scene files under their class names, the engine's
// with them. Safe to call again.
void RegisterComponents();

}  // namespace BaseModule
