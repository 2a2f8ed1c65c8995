/*
 * Loads the fight from its scene file and hands back handles to its root, controller and two
 * fighters. The component registry is filled first, then the file is read, then the objects are
 * looked up by name, and last the setup's values replace the file's. Read errors are logged and
 * building goes on, so a handle in the result may be empty.
 */
#include "game/scenes/FightScene.h"

#include <memory>

#include "game/scenes/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneFile.h"

namespace {

constexpr std::string_view File = "scenes/fight.json";

Engine::SceneObject* Root(Engine::World& world, std::string_view name) {
    Engine::Scene& scene = world.ActiveScene();
    // Searches downwards, so of two roots with the same name the one with the higher index wins;
    // comparing before the decrement ends the unsigned loop after index 0.
    for (std::size_t i = scene.RootCount(); i-- > 0;) {
        if (scene.RootAt(i).Name() == name) {
            return &scene.RootAt(i);
        }
    }
    return nullptr;
}

Engine::Handle<Fighter> FighterIn(Engine::SceneObject* fight, std::string_view container) {
    Engine::SceneObject* found = fight != nullptr ? fight->Find(container) : nullptr;
    return found != nullptr ? found->GetComponentInChildren<Fighter>(true) : nullptr;
}

void Override(Fighter& fighter, const FighterOverrides& overrides,
              const std::optional<Engine::Vector3>& throwForce) {
    if (overrides.health || overrides.damage) {
        const FighterConfig file = fighter.config ? *fighter.config : FighterConfig{};
        // A new config is made because the one held is const and may be shared. With 100 health
        // and 10 damage in the file, overriding damage with 5 gives {100, 5}.
        fighter.config = std::make_shared<const FighterConfig>(FighterConfig{
            overrides.health.value_or(file.health), overrides.damage.value_or(file.damage)});
    }
    fighter.throwForce = throwForce.value_or(fighter.throwForce);
}

}  // namespace

FightObjects BuildFight(Engine::World& world, const FightSetup& setup) {
    FillComponentRegistry();
    for (const std::string& error : Engine::LoadSceneFile(world, File)) {
        Engine::Log::Error(error);
    }
    Engine::SceneObject* fight = Root(world, "Fight");
    FightObjects objects{fight != nullptr ? fight->Self() : nullptr,
                         fight != nullptr ? fight->GetComponent<GameController>() : nullptr,
                         FighterIn(fight, "PlayerContainer"), FighterIn(fight, "EnemyContainer")};
    // Overrides need both fighters: if one is missing, the other keeps the file's values too.
    if (objects.player && objects.enemy) {
        Override(*objects.player, setup.player, setup.throwForce);
        Override(*objects.enemy, setup.enemy, setup.throwForce);
    }
    return objects;
}
