#pragma once

#include <cstdint>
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

// What a test or a benchmark changes of the fight the scene file sets up: a value left empty is
// the file's, so the file alone says what a fight starts with.
struct FighterOverrides {
    std::optional<std::int32_t> health;
    std::optional<std::int32_t> damage;
};

struct FightSetup {
    FighterOverrides player;
    FighterOverrides enemy;
    // Both fighters'; the player's fighter mirrors x when it falls.
    std::optional<Engine::Vector3> throwForce;
};

struct FightObjects {
    Engine::Handle<Engine::SceneObject> root;
    Engine::Handle<GameController> controller;
    Engine::Handle<Fighter> player;
    Engine::Handle<Fighter> enemy;
};

// The fight's scene data (scenes/fight.json): the ring, the flow with its state machine, both
// fighters with their state machines and bodies, the camera and the opponent script. Read into the
// scene being loaded; errors in the files are written to the log. The setup's values take the
// place of the file's.
FightObjects BuildFight(Engine::World& world, const FightSetup& setup = {});
