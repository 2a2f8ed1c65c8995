#pragma once

namespace Engine {
class World;
}

// Scene 0, the game's only scene: the event system, the window manager on the screen's canvas
// with the three window templates, the fight, and the start-up component that opens the first
// window. The order of creation is the order of the creation steps where it matters: the window
// manager and the fight flow are set up before the start-up component opens a window.
namespace MainScene {

inline constexpr int BuildIndex = 0;

void Build(Engine::World& world);
// Registers scene 0 with the world.
void Register(Engine::World& world);

}  // namespace MainScene
