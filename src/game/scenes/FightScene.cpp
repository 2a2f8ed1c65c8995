#include "game/scenes/FightScene.h"

#include <memory>
#include <string>

#include "game/fight/FighterController.h"
#include "game/fight/FighterIdleSMB.h"
#include "game/scenes/FighterBody.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr float FighterDistance = 1.6f;

Fighter& MakeFighter(Engine::World& world, Engine::SceneObject& container, std::string name,
                     const FighterConfig& config, Engine::Vector3 throwForce) {
    Engine::SceneObject& object = world.CreateObject(std::move(name), &container);
    FighterBody::Build(world, object);
    auto& animator = object.AddComponent<Engine::Animator>(
        Engine::AnimatorController::Load("animators/fighter.json"));
    Fighter& fighter = object.AddComponent<Fighter>();
    fighter.config = std::make_shared<const FighterConfig>(config);
    fighter.animator = Engine::Handle<Engine::Animator>(animator);
    fighter.throwForce = throwForce;
    return fighter;
}

}  // namespace

FightObjects BuildFight(Engine::World& world, const FightSetup& setup) {
    FighterIdleSMB::Register();

    Engine::SceneObject& fight = world.CreateObject("Fight");
    fight.AddComponent<Engine::Animator>(
        Engine::AnimatorController::Load("animators/fight_controller.json"));

    // The ring's floor: static scenery the fallen fighter lands and slides on.
    Engine::SceneObject& ring = world.CreateObject("Ring", &fight);
    ring.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.0f});
    ring.AddComponent<Engine::BoxCollider>().SetSize({8.0f, 0.2f, 8.0f});

    Engine::SceneObject& playerContainer = world.CreateObject("PlayerContainer", &fight);
    playerContainer.GetTransform().SetLocalPosition({-FighterDistance / 2.0f, 0.0f, 0.0f});
    Fighter& player =
        MakeFighter(world, playerContainer, "Pers1_ragdoll", setup.player, setup.throwForce);

    Engine::SceneObject& enemyContainer = world.CreateObject("EnemyContainer", &fight);
    enemyContainer.GetTransform().SetLocalPosition({FighterDistance / 2.0f, 0.0f, 0.0f});
    // Faces the player.
    enemyContainer.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Fighter& enemy =
        MakeFighter(world, enemyContainer, "Pers2_ragdoll", setup.enemy, setup.throwForce);

    GameController& controller = fight.AddComponent<GameController>();
    controller.fighterPlayerContainer = playerContainer.Self();
    controller.fighterEnemyContainer = enemyContainer.Self();

    Engine::SceneObject& opponent = world.CreateObject("OpponentScript");
    opponent.AddComponent<FighterController>().fighterEnemyContainer = enemyContainer.Self();

    return {fight.Self(), Engine::Handle<GameController>(controller),
            Engine::Handle<Fighter>(player), Engine::Handle<Fighter>(enemy)};
}
