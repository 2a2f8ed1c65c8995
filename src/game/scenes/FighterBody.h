#pragma once

#include <string_view>

namespace Engine {
class SceneObject;
class World;
}  // namespace Engine

// The body parts of a fighter, as rigid bodies kept flat under the fighter's object so that each
// part's pose is relative to the fighter alone: the state machine's tracks pose them while the
// fighter is animated, the simulation once it is a ragdoll. The pelvis comes first: it is the
// main body that the throw acts on.
namespace FighterBody {

inline constexpr std::string_view Parts[] = {"Pelvis", "Torso", "Head", "ArmL",
                                             "ArmR",   "LegL",  "LegR"};

void Build(Engine::World& world, Engine::SceneObject& fighter);

}  // namespace FighterBody
