#pragma once

#include <string>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::PhysicsScene {

constexpr float Step = 1.0f / 60.0f;

inline void StepFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) {
        world.Step(Step);
    }
}

// A static slab whose top face is at y = 0.
inline SceneObject& Floor(World& world) {
    SceneObject& floor = world.CreateObject("floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
    return floor;
}

inline Rigidbody& Body(World& world, const std::string& name, Vector3 position, float mass,
                       SceneObject* parent = nullptr) {
    SceneObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetMass(mass);
    return body;
}

inline Rigidbody& Ball(World& world, const std::string& name, Vector3 position, float mass,
                       float radius = 0.5f) {
    Rigidbody& body = Body(world, name, position, mass);
    body.Owner().AddComponent<SphereCollider>().SetRadius(radius);
    return body;
}

// A torso with an arm of two capsules sticking out along +x, each part the child of the one it
// hangs from, joined at the shoulder and the elbow, as a fighter's skeleton is. Every part starts
// kinematic, as an animated fighter's do.
struct Ragdoll {
    Handle<SceneObject> root;
    Handle<Rigidbody> torso;
    Handle<Rigidbody> upperArm;
    Handle<Rigidbody> forearm;
    Handle<CharacterJoint> shoulder;
    Handle<CharacterJoint> elbow;

    void SetKinematic(bool kinematic) const {
        for (const Handle<Rigidbody>& part : {torso, upperArm, forearm}) {
            if (part) {
                part->SetKinematic(kinematic);
            }
        }
    }
};

inline Rigidbody& Limb(World& world, const std::string& name, SceneObject& parent,
                       Vector3 localPosition, float mass) {
    SceneObject& object = world.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(localPosition);
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetKinematic(true);
    CapsuleCollider& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetDirection(0);
    capsule.SetRadius(0.05f);
    capsule.SetHeight(0.3f);
    capsule.SetCenter({0.15f, 0.0f, 0.0f});
    return body;
}

inline CharacterJoint& Join(Rigidbody& body, Rigidbody& to) {
    CharacterJoint& joint = body.Owner().AddComponent<CharacterJoint>();
    joint.connectedBody = Handle<Rigidbody>(to);
    return joint;
}

inline Ragdoll MakeRagdoll(World& world, Vector3 position, SceneObject* parent = nullptr) {
    SceneObject& root = world.CreateObject("ragdoll", parent);
    root.GetTransform().SetLocalPosition(position);
    SceneObject& torsoObject = world.CreateObject("torso", &root);
    torsoObject.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    Rigidbody& torso = torsoObject.AddComponent<Rigidbody>();
    torso.SetMass(10.0f);
    torso.SetKinematic(true);
    torsoObject.AddComponent<BoxCollider>().SetSize({0.4f, 0.6f, 0.3f});
    Rigidbody& upperArm = Limb(world, "upperArm", torsoObject, {0.2f, 0.25f, 0.0f}, 2.0f);
    Rigidbody& forearm = Limb(world, "forearm", upperArm.Owner(), {0.3f, 0.0f, 0.0f}, 1.5f);
    CharacterJoint& shoulder = Join(upperArm, torso);
    CharacterJoint& elbow = Join(forearm, upperArm);
    return {root.Self(),
            Handle<Rigidbody>(torso),
            Handle<Rigidbody>(upperArm),
            Handle<Rigidbody>(forearm),
            Handle<CharacterJoint>(shoulder),
            Handle<CharacterJoint>(elbow)};
}

// How far apart the two halves of a joint have drifted: its anchor as its own object carries it,
// and the same point as the connected object carries it, taken where the joint was at rest.
class JointGap {
public:
    explicit JointGap(CharacterJoint& joint) : _joint(joint) {
        const Vector3 anchor = joint.GetTransform().TransformPoint(joint.anchor);
        _onConnected = joint.connectedBody->GetTransform().InverseTransformPoint(anchor);
    }

    float Now() const {
        const Vector3 own = _joint->GetTransform().TransformPoint(_joint->anchor);
        const Vector3 other = _joint->connectedBody->GetTransform().TransformPoint(_onConnected);
        return Vector3::Distance(own, other);
    }

private:
    Handle<CharacterJoint> _joint;
    Vector3 _onConnected;
};

}  // namespace Engine::PhysicsScene
