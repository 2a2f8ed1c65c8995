#pragma once

namespace Engine {

// Makes the engine layer's components known to scene files under their class names ("Image",
// "Rigidbody"). Safe to call again.
void RegisterEngineComponents();

}  // namespace Engine
