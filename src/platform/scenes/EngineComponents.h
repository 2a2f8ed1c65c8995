#pragma once

namespace Engine {

// Makes the engine layer's components known to scene files under their class names ("Image",
// "Rigidbody"). Once per program: the game's FillComponentRegistry calls it with the other
// layers', and a program of the engine alone (a test, a fuzz target) calls it once itself.
void RegisterEngineComponents();

}  // namespace Engine
