#pragma once

#include <optional>

#include "game/fight/Fighter.h"
#include "game/fight/FighterConfig.h"
#include "game/fight/GameController.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace Engine {
class World;
class SceneObject;
}  // namespace Engine

// What a test or a benchmark sets the fight up with in place of the scene file's values; the
// defaults are the file's.
struct FightSetup {
    FighterConfig player{100, 20};
    FighterConfig enemy{100, 15};
    // Thrown away from the opponent: the player's fighter mirrors x when it falls.
    Engine::Vector3 throwForce{220.0f, 160.0f, 0.0f};
};

struct FightObjects {
    Engine::Handle<Engine::SceneObject> root;
    Engine::Handle<GameController> controller;
    Engine::Handle<Fighter> player;
    Engine::Handle<Fighter> enemy;
};

// The fight's scene data (scenes/fight.json): the ring, the flow with its state machine, both
// fighters with their state machines and bodies, the camera and the opponent script. Read into the
// scene being loaded; errors in the files are written to the log. With a setup, its values take
// the place of the file's.
FightObjects BuildFight(Engine::World& world, const std::optional<FightSetup>& setup = {});
