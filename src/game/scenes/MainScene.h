#pragma once

namespace Engine {
class World;
}

// Scene 0, the game's only scene: the event system, the localization manager, the window manager
// on the screen's canvas with the three window templates, the fight, and the start-up component
// that opens the first window. The order of creation is the order of the steps where it matters:
// the window manager and the fight flow are set up in their creation steps and the table is
// loaded in the manager's start step, all before the start-up component wakes, in the first frame,
// and opens a window.
namespace MainScene {

inline constexpr int BuildIndex = 0;

void Build(Engine::World& world);
// Registers scene 0 with the world.
void Register(Engine::World& world);

}  // namespace MainScene
