#pragma once

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

// The templates of the game's windows, built once per world and kept out of every scene. Each
// template's root carries its window component with the window's id.
namespace WindowTemplates {

Engine::SceneObject& License(Engine::World& world);
Engine::SceneObject& Game(Engine::World& world);
Engine::SceneObject& FightResult(Engine::World& world);

}  // namespace WindowTemplates
