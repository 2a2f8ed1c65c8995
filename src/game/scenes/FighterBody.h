#pragma once

#include <string_view>

#include "platform/math/Color.h"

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

// How a fighter is drawn: each part has a shape of its collider's size, in these colours.
struct Look {
    Engine::Color skin{0.94f, 0.74f, 0.58f, 1.0f};
    Engine::Color trunks{0.16f, 0.32f, 0.86f, 1.0f};
    Engine::Color gloves{0.86f, 0.12f, 0.1f, 1.0f};
    Engine::Color shoes{0.12f, 0.12f, 0.14f, 1.0f};
};

void Build(Engine::World& world, Engine::SceneObject& fighter, const Look& look = {});

}  // namespace FighterBody
