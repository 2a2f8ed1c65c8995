#pragma once

#include "game/fight/Fighter.h"
#include "game/fight/FighterConfig.h"
#include "game/fight/GameController.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace Engine {
class World;
class SceneObject;
}  // namespace Engine

// What the fight is set up with. The defaults are the game's own.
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

// The fight's scene data: the ring, the flow with its state machine, both fighters with their
// state machines and bodies, and the opponent script. Builds into the scene being loaded.
FightObjects BuildFight(Engine::World& world, const FightSetup& setup = {});
