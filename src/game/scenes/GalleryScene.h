#pragma once

namespace Engine {
class World;
}

// Scene 1, the gallery of the base library: a pager of pages that show the facilities the game
// itself never calls (gradient effects, meshes made from collider outlines, an object pool under
// 2D physics, the small tools), with next and previous buttons and pagination toggles. Escape
// leaves it.
namespace GalleryScene {

inline constexpr int BuildIndex = 1;

void Build(Engine::World& world);
void Register(Engine::World& world);

}  // namespace GalleryScene
