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

}  // namespace

FightObjects BuildFight(Engine::World& world, const std::optional<FightSetup>& setup) {
    FillComponentRegistry();
    for (const std::string& error : Engine::LoadSceneFile(world, File)) {
        Engine::Log::Error(error);
    }
    Engine::SceneObject* fight = Root(world, "Fight");
    FightObjects objects{fight != nullptr ? fight->Self() : nullptr,
                         fight != nullptr ? fight->GetComponent<GameController>() : nullptr,
                         FighterIn(fight, "PlayerContainer"), FighterIn(fight, "EnemyContainer")};
    if (setup && objects.player && objects.enemy) {
        objects.player->config = std::make_shared<const FighterConfig>(setup->player);
        objects.enemy->config = std::make_shared<const FighterConfig>(setup->enemy);
        objects.player->throwForce = setup->throwForce;
        objects.enemy->throwForce = setup->throwForce;
    }
    return objects;
}
