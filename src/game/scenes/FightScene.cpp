#include "game/scenes/FightScene.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "base/tools/camera/CameraResizer.h"
#include "game/fight/FighterController.h"
#include "game/fight/FighterIdleSMB.h"
#include "game/fight/ZoneIconView.h"
#include "game/scenes/CoreAssets.h"
#include "game/scenes/FighterBody.h"
#include "game/scenes/SceneShapes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"

namespace {

using Engine::Color;
using Engine::Vector3;

constexpr float FighterDistance = 1.6f;
// The floor the bodies land on reaches past the ropes, so that a fighter thrown out of the ring
// still lands on something.
constexpr Vector3 FloorSize{8.0f, 0.2f, 8.0f};
// The ring within it: the canvas, with the posts at its corners.
constexpr float RingWidth = 5.0f;
constexpr float PostInset = 0.08f;
constexpr float PostHeight = 1.5f;
constexpr float RopeThickness = 0.05f;
constexpr std::array<std::pair<float, Color>, 3> Ropes{{
    {0.45f, {0.2f, 0.35f, 0.9f, 1.0f}},
    {0.85f, {0.92f, 0.92f, 0.95f, 1.0f}},
    {1.25f, {0.85f, 0.15f, 0.15f, 1.0f}},
}};
constexpr Color Apron{0.12f, 0.16f, 0.34f, 1.0f};
constexpr Color Canvas{0.78f, 0.8f, 0.84f, 1.0f};
constexpr Color PlayerCorner{0.16f, 0.32f, 0.86f, 1.0f};
constexpr Color EnemyCorner{0.82f, 0.14f, 0.12f, 1.0f};

// The opponent wears the colours the other way round, and is a shade darker, so the two read
// apart at a glance.
constexpr FighterBody::Look PlayerLook{};
constexpr FighterBody::Look EnemyLook{{0.76f, 0.54f, 0.4f, 1.0f},
                                      {0.82f, 0.14f, 0.12f, 1.0f},
                                      {0.16f, 0.34f, 0.9f, 1.0f},
                                      {0.95f, 0.95f, 0.95f, 1.0f}};

Engine::ShapeRenderer& Block(Engine::World& world, Engine::SceneObject& parent, const char* name,
                             Vector3 position, Vector3 size, Color color) {
    Engine::SceneObject& object = world.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(position);
    auto& shape = AddShape(object, Engine::ShapeType::Box, color);
    shape.SetSize(size);
    return shape;
}

// What is only seen of the ring: the canvas on the floor, the corner posts in the fighters'
// colours, and three ropes a side between them.
void DressRing(Engine::World& world, Engine::SceneObject& ring) {
    // The floor's own shape is the apron; the canvas lies on it, the floor's top at y 0. Both
    // sort under everything else, which all stands on them, and the canvas over the apron it
    // almost touches: back to front alone would stripe the two.
    Block(world, ring, "Canvas", {0.0f, FloorSize.y / 2.0f + 0.01f, 0.0f},
          {RingWidth, 0.02f, RingWidth}, Canvas)
        .SetSortingOrder(-1);
    const float corner = RingWidth / 2.0f - PostInset;
    const float floorTop = FloorSize.y / 2.0f;
    for (const float x : {-corner, corner}) {
        for (const float z : {-corner, corner}) {
            Block(world, ring, "Post", {x, floorTop + PostHeight / 2.0f, z},
                  {0.14f, PostHeight, 0.14f}, x < 0.0f ? PlayerCorner : EnemyCorner);
        }
    }
    const float span = 2.0f * corner;
    for (const auto& [height, color] : Ropes) {
        const float y = floorTop + height;
        for (const float side : {-corner, corner}) {
            Block(world, ring, "Rope", {0.0f, y, side}, {span, RopeThickness, RopeThickness},
                  color);
            Block(world, ring, "Rope", {side, y, 0.0f}, {RopeThickness, RopeThickness, span},
                  color);
        }
    }
}

// Looks at the fighters from the front and a little above, so that the ring sits in the middle
// of a portrait screen with room for the health bars above and the zone buttons below.
void BuildCamera(Engine::World& world) {
    Engine::SceneObject& object = world.CreateObject("Main Camera");
    object.GetTransform().SetLocalPosition({0.0f, 5.0f, -9.2f});
    object.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(25.0f, 0.0f, 0.0f));
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetBackgroundColor({0.05f, 0.05f, 0.08f, 1.0f});
    // Keeps the ring's width in view on screens narrower than the design, and the field of view
    // at least the design's on wider ones.
    auto& resizer = object.AddComponent<BaseModule::Tools::Camera::CameraResizer>();
    resizer.SetDefaultResolution({720.0f, 1280.0f});
    resizer.SetDefaultSize(60.0f);
}

// The zone icon over a fighter, on the camera's side of it, shown and placed by the fighter's own
// state machine.
void AddZoneIcon(Engine::World& world, Engine::SceneObject& fight, const Fighter& fighter) {
    Engine::SceneObject& icon = world.CreateObject("ZoneIcon", &fight);
    const Vector3 at = fighter.GetTransform().Position();
    icon.GetTransform().SetLocalPosition({at.x, 1.4f, at.z - 0.45f});
    auto& disc = icon.AddComponent<Engine::ShapeRenderer>();
    disc.SetShape(Engine::ShapeType::Disc);
    disc.SetRadius(0.16f);
    disc.SetFacesCamera(true);
    disc.SetLit(false);
    disc.SetSortingOrder(20);
    disc.SetColor(Engine::Color::Clear());
    icon.AddComponent<ZoneIconView>().animator = fighter.animator;
}

Fighter& MakeFighter(Engine::World& world, Engine::SceneObject& container, std::string name,
                     const FighterConfig& config, Vector3 throwForce,
                     const FighterBody::Look& look) {
    Engine::SceneObject& object = world.CreateObject(std::move(name), &container);
    FighterBody::Build(world, object, look);
    auto& animator = object.AddComponent<Engine::Animator>(
        Engine::AnimatorController::Load(CoreAssets::Fighter));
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
        Engine::AnimatorController::Load(CoreAssets::FightController));

    // The ring's floor: static scenery the fallen fighter lands and slides on.
    Engine::SceneObject& ring = world.CreateObject("Ring", &fight);
    ring.GetTransform().SetLocalPosition({0.0f, -0.1f, 0.0f});
    ring.AddComponent<Engine::BoxCollider>().SetSize(FloorSize);
    auto& apron = AddShape(ring, Engine::ShapeType::Box, Apron);
    apron.SetSize(FloorSize);
    apron.SetSortingOrder(-2);
    DressRing(world, ring);

    Engine::SceneObject& playerContainer = world.CreateObject("PlayerContainer", &fight);
    playerContainer.GetTransform().SetLocalPosition({-FighterDistance / 2.0f, 0.0f, 0.0f});
    Fighter& player = MakeFighter(world, playerContainer, "Pers1_ragdoll", setup.player,
                                  setup.throwForce, PlayerLook);

    Engine::SceneObject& enemyContainer = world.CreateObject("EnemyContainer", &fight);
    enemyContainer.GetTransform().SetLocalPosition({FighterDistance / 2.0f, 0.0f, 0.0f});
    // Faces the player.
    enemyContainer.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    Fighter& enemy = MakeFighter(world, enemyContainer, "Pers2_ragdoll", setup.enemy,
                                 setup.throwForce, EnemyLook);

    AddZoneIcon(world, fight, player);
    AddZoneIcon(world, fight, enemy);
    BuildCamera(world);

    GameController& controller = fight.AddComponent<GameController>();
    controller.fighterPlayerContainer = playerContainer.Self();
    controller.fighterEnemyContainer = enemyContainer.Self();

    Engine::SceneObject& opponent = world.CreateObject("OpponentScript");
    opponent.AddComponent<FighterController>().fighterEnemyContainer = enemyContainer.Self();

    return {fight.Self(), Engine::Handle<GameController>(controller),
            Engine::Handle<Fighter>(player), Engine::Handle<Fighter>(enemy)};
}
