/*
 * Makes a fighter's body out of seven parts, each a child object of the fighter with a rigid body,
 * a collider and a shape to draw. Build places the parts, adds gloves and shoes, and then ties the
 * parts together with joints, which need both of their bodies to exist. The bodies start
 * kinematic, so the joints matter once something else releases them. Positions are in the
 * fighter's own space, with y up and the soles at 0.
 */
#include "game/scenes/FighterBody.h"

#include "game/scenes/SceneShapes.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"

namespace FighterBody {
namespace {

using Engine::Vector3;

Engine::Rigidbody& Part(Engine::World& world, Engine::SceneObject& fighter, std::string_view name,
                        Vector3 position, float mass) {
    Engine::SceneObject& part = world.CreateObject(std::string(name), &fighter);
    part.GetTransform().SetLocalPosition(position);
    Engine::Rigidbody& body = part.AddComponent<Engine::Rigidbody>();
    body.SetMass(mass);
    // A kinematic body keeps the pose it is given and ignores gravity and forces; without this the
    // parts would fall as soon as the physics ran.
    body.SetKinematic(true);
    body.SetDrag(0.1f);
    body.SetAngularDrag(0.5f);
    return body;
}

// A collider and a shape of the same size beside it, so that what is seen is what is hit.
void Box(Engine::Rigidbody& body, Vector3 size, Engine::Color color) {
    body.Owner().AddComponent<Engine::BoxCollider>().SetSize(size);
    AddShape(body.Owner(), Engine::ShapeType::Box, color).SetSize(size);
}

void Sphere(Engine::Rigidbody& body, float radius, Engine::Color color) {
    body.Owner().AddComponent<Engine::SphereCollider>().SetRadius(radius);
    AddShape(body.Owner(), Engine::ShapeType::Sphere, color).SetRadius(radius);
}

// Axis 0 lays the capsule along x, as for the arms, and 1 stands it along y, as for the legs.
// Collider and shape must get the same value, or the limb seen would lie across the limb hit.
void Capsule(Engine::Rigidbody& body, float radius, float height, int axis, Engine::Color color) {
    auto& capsule = body.Owner().AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetDirection(axis);
    auto& shape = AddShape(body.Owner(), Engine::ShapeType::Capsule, color);
    shape.SetRadius(radius);
    shape.SetHeight(height);
    shape.SetDirection(axis);
}

// Drawn only, no collider: a glove at the end of an arm, a shoe under a leg.
void Extra(Engine::Rigidbody& body, Engine::ShapeType type, Vector3 center, Vector3 size,
           Engine::Color color) {
    auto& shape = AddShape(body.Owner(), type, color);
    shape.SetCenter(center);
    shape.SetSize(size);
    // The radius is half the x size, so a sphere should be given equal sides: 0.2 makes a glove of
    // radius 0.1.
    shape.SetRadius(size.x * 0.5f);
}

// Ties `body` to `to` at `anchor` (in the body's own space), so that the parts hang together once
// the fighter is a ragdoll.
void Joint(Engine::Rigidbody& body, Engine::Rigidbody& to, Vector3 anchor, Vector3 axis) {
    auto& joint = body.Owner().AddComponent<Engine::CharacterJoint>();
    joint.connectedBody = Engine::Handle<Engine::Rigidbody>(to);
    joint.anchor = anchor;
    joint.axis = axis;
}

}  // namespace

void Build(Engine::World& world, Engine::SceneObject& fighter, const Look& look) {
    using Engine::ShapeType;
    // Facing +x in the fighter's own space; the left arm is the guard, the right one punches.
    Engine::Rigidbody& pelvis = Part(world, fighter, "Pelvis", {0.0f, 0.95f, 0.0f}, 10.0f);
    Box(pelvis, {0.26f, 0.24f, 0.36f}, look.trunks);
    Engine::Rigidbody& torso = Part(world, fighter, "Torso", {0.0f, 1.35f, 0.0f}, 16.0f);
    Box(torso, {0.28f, 0.5f, 0.44f}, look.skin);
    Engine::Rigidbody& head = Part(world, fighter, "Head", {0.0f, 1.78f, 0.0f}, 4.0f);
    Sphere(head, 0.13f, look.skin);
    Engine::Rigidbody& armL = Part(world, fighter, "ArmL", {0.15f, 1.45f, 0.28f}, 3.0f);
    Capsule(armL, 0.06f, 0.5f, 0, look.skin);
    Engine::Rigidbody& armR = Part(world, fighter, "ArmR", {0.15f, 1.45f, -0.28f}, 3.0f);
    Capsule(armR, 0.06f, 0.5f, 0, look.skin);
    // A leg 0.84 long and centred at 0.42 reaches from 0 to 0.84, just into the pelvis, whose
    // underside is at 0.95 - 0.12 = 0.83.
    Engine::Rigidbody& legL = Part(world, fighter, "LegL", {0.0f, 0.42f, 0.12f}, 7.0f);
    Capsule(legL, 0.08f, 0.84f, 1, look.skin);
    Engine::Rigidbody& legR = Part(world, fighter, "LegR", {0.0f, 0.42f, -0.12f}, 7.0f);
    Capsule(legR, 0.08f, 0.84f, 1, look.skin);
    for (Engine::Rigidbody* arm : {&armL, &armR}) {
        Extra(*arm, ShapeType::Sphere, {0.25f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f}, look.gloves);
    }
    for (Engine::Rigidbody* leg : {&legL, &legR}) {
        // The shoe's centre is at 0.42 - 0.38 = 0.04, half its height of 0.08, so its sole is at
        // 0, level with the end of the leg. The 0.04 in x pushes it forward.
        Extra(*leg, ShapeType::Box, {0.04f, -0.38f, 0.0f}, {0.26f, 0.08f, 0.14f}, look.shoes);
    }

    // An anchor lies at the end of the part that is nearer to the body it hangs from. The torso's
    // -0.25 is half its height, which puts the joint at 1.35 - 0.25 = 1.10, just above the
    // pelvis's top at 1.07.
    Joint(torso, pelvis, {0.0f, -0.25f, 0.0f}, Vector3::Up());
    Joint(head, torso, {0.0f, -0.13f, 0.0f}, Vector3::Up());
    Joint(armL, torso, {-0.25f, 0.0f, 0.0f}, Vector3::Right());
    Joint(armR, torso, {-0.25f, 0.0f, 0.0f}, Vector3::Right());
    Joint(legL, pelvis, {0.0f, 0.42f, 0.0f}, -Vector3::Up());
    Joint(legR, pelvis, {0.0f, 0.42f, 0.0f}, -Vector3::Up());
}

}  // namespace FighterBody
