#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

// Scene 1, the gallery of the base library: a pager of pages that show the facilities the game
// itself never calls (gradient effects, meshes made from collider outlines, an object pool under
// 2D physics, the small tools), with next and previous buttons and pagination toggles. Escape
// leaves it.
namespace GalleryScene {

inline constexpr int BuildIndex = 1;
// Everything of the scene is in this file and the template files it names.
inline constexpr std::string_view File = "scenes/gallery.json";

// Reads the scene into the scene being built; the errors of its files, each naming file and field.
std::vector<std::string> Read(Engine::World& world);
// The errors of the scene's files, read into a scratch world that never runs them.
std::vector<std::string> Check();
// The same as Read, writing the errors to the log.
void Build(Engine::World& world);
void Register(Engine::World& world);

}  // namespace GalleryScene
