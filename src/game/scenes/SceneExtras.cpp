/*
 * Builds the scenery in code: a bear made of simple shapes, and a dark and a light surrounding for
 * the ring. The bear is a root object whose parts are children placed at their joints, with an
 * animator on the root. The two surroundings share one layout and differ in their colours. Both
 * are built at once under one parent, the light one switched off, and a toggle on that parent gets
 * handles to both.
 */
#include "game/scenes/SceneExtras.h"

#include <string>

#include "game/fight/Bear.h"
#include "game/fight/DebugEnvironmentToggle.h"
#include "game/scenes/SceneShapes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/ShapeRenderer.h"

namespace SceneExtras {
namespace {

using Engine::Color;
using Engine::Vector3;

constexpr Color Fur{0.45f, 0.28f, 0.14f, 1.0f};
constexpr Color Muzzle{0.75f, 0.6f, 0.42f, 1.0f};

// A bear part whose origin is its joint, in the rest pose the bear's state machine starts from.
Engine::SceneObject& Part(Engine::World& world, Engine::SceneObject& bear, const char* name,
                          Vector3 joint) {
    Engine::SceneObject& part = world.CreateObject(name, &bear);
    part.GetTransform().SetLocalPosition(joint);
    return part;
}

void BuildBear(Engine::World& world) {
    // The bear's origin is at its feet: y -0.3 is the top of the Floor box, whose centre is at
    // -0.35 and whose height is 0.1.
    Engine::SceneObject& bear = world.CreateObject("Bear");
    // Behind the far ropes, on the floor around the ring, turned towards the fight.
    bear.GetTransform().SetLocalPosition({2.3f, -0.3f, 4.8f});
    bear.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0.0f, 20.0f, 0.0f));

    // Shapes are offset from their joints so that they overlap. The belly's centre is at 0.45 +
    // 0.3 = 0.75, so its top is at 1.20, while the head's sphere reaches down to 1.15 + 0.18 -
    // 0.24 = 1.09.
    Engine::SceneObject& body = Part(world, bear, "Body", {0.0f, 0.45f, 0.0f});
    auto& belly = AddShape(body, Engine::ShapeType::Capsule, Fur);
    belly.SetRadius(0.34f);
    belly.SetHeight(0.9f);
    belly.SetCenter({0.0f, 0.3f, 0.0f});

    Engine::SceneObject& head = Part(world, bear, "Head", {0.0f, 1.15f, 0.0f});
    AddShape(head, Engine::ShapeType::Sphere, Fur).SetRadius(0.24f);
    head.GetComponent<Engine::ShapeRenderer>()->SetCenter({0.0f, 0.18f, 0.0f});
    for (const float side : {-0.16f, 0.16f}) {
        Engine::SceneObject& ear = world.CreateObject("Ear", &head);
        ear.GetTransform().SetLocalPosition({side, 0.4f, 0.0f});
        AddShape(ear, Engine::ShapeType::Sphere, Fur).SetRadius(0.08f);
    }
    // The snout's negative z marks the front: before its turn the bear faces -z, from its place at
    // z 4.8 towards the ring.
    Engine::SceneObject& snout = world.CreateObject("Snout", &head);
    snout.GetTransform().SetLocalPosition({0.0f, 0.12f, -0.2f});
    AddShape(snout, Engine::ShapeType::Sphere, Muzzle).SetRadius(0.1f);

    for (const auto& [name, x] : {std::pair{"ArmL", 0.36f}, std::pair{"ArmR", -0.36f}}) {
        Engine::SceneObject& arm = Part(world, bear, name, {x, 1.0f, 0.0f});
        // The sign follows the side, so the arms lean as mirror images: -8 degrees for ArmL at x
        // 0.36, 8 for ArmR.
        arm.GetTransform().SetLocalRotation(
            Engine::Quaternion::Euler(0.0f, 0.0f, x > 0.0f ? -8.0f : 8.0f));
        auto& limb = AddShape(arm, Engine::ShapeType::Capsule, Fur);
        limb.SetRadius(0.1f);
        limb.SetHeight(0.55f);
        limb.SetCenter({0.0f, -0.22f, 0.0f});
    }
    for (const auto& [name, x] : {std::pair{"LegL", 0.16f}, std::pair{"LegR", -0.16f}}) {
        // With the joint at 0.45, the limb's centre 0.22 below it and half a height of 0.25, the
        // foot ends at -0.02, just under the floor's surface, so no gap shows.
        Engine::SceneObject& leg = Part(world, bear, name, {x, 0.45f, 0.0f});
        auto& limb = AddShape(leg, Engine::ShapeType::Capsule, Fur);
        limb.SetRadius(0.12f);
        limb.SetHeight(0.5f);
        limb.SetCenter({0.0f, -0.22f, 0.0f});
    }

    bear.AddComponent<Engine::Animator>(Engine::AnimatorController::Load("animators/bear.json"));
    bear.AddComponent<Bear>();
}

// A backdrop behind the ring and a floor around it.
Engine::SceneObject& Surrounding(Engine::World& world, Engine::SceneObject& parent,
                                 const char* name, Color wall, Color floor, Color lights) {
    Engine::SceneObject& surrounding = world.CreateObject(name, &parent);
    Engine::SceneObject& back = world.CreateObject("Backdrop", &surrounding);
    back.GetTransform().SetLocalPosition({0.0f, 3.0f, 7.0f});
    auto& backdrop = AddShape(back, Engine::ShapeType::Quad, wall);
    backdrop.SetSize({30.0f, 12.0f, 1.0f});
    backdrop.SetLit(false);
    // The sorting orders run from -10 for the wall through -9 for the lamps to -5 for the floor.
    // The lamps also hang 0.1 in front of the wall, at z 6.9, so the flat shapes do not share one
    // depth.
    backdrop.SetSortingOrder(-10);

    Engine::SceneObject& ground = world.CreateObject("Floor", &surrounding);
    ground.GetTransform().SetLocalPosition({0.0f, -0.35f, 0.0f});
    AddShape(ground, Engine::ShapeType::Box, floor).SetSize({30.0f, 0.1f, 14.0f});
    ground.GetComponent<Engine::ShapeRenderer>()->SetSortingOrder(-5);

    for (const float x : {-5.0f, -1.7f, 1.7f, 5.0f}) {
        Engine::SceneObject& lamp = world.CreateObject("Light", &surrounding);
        lamp.GetTransform().SetLocalPosition({x, 7.0f, 6.9f});
        auto& glow = AddShape(lamp, Engine::ShapeType::Disc, lights);
        glow.SetRadius(0.45f);
        glow.SetLit(false);
        glow.SetSortingOrder(-9);
    }
    return surrounding;
}

}  // namespace

void Build(Engine::World& world) {
    BuildBear(world);

    Engine::SceneObject& environment = world.CreateObject("Environment");
    Engine::SceneObject& dark =
        Surrounding(world, environment, "DarkEnvironment", {0.07f, 0.07f, 0.12f, 1.0f},
                    {0.12f, 0.11f, 0.14f, 1.0f}, {1.0f, 0.9f, 0.6f, 1.0f});
    Engine::SceneObject& light =
        Surrounding(world, environment, "LightEnvironment", {0.72f, 0.8f, 0.9f, 1.0f},
                    {0.55f, 0.5f, 0.45f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    light.SetActive(false);
    // The toggle sits on the shared parent, so switching off either surrounding does not switch
    // off the toggle with it.
    auto& toggle = environment.AddComponent<DebugEnvironmentToggle>();
    toggle.darkEnvironment = dark.Self();
    toggle.lightEnvironment = light.Self();
}

}  // namespace SceneExtras
