#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyShape.h"

namespace Engine {

// One scene object in the simulation: its Rigidbody, if it has one in the simulation, and its
// colliders, as one Bullet body. Without a Rigidbody the body is static scenery.
struct BodyRecord {
    enum class Mode { Static, Kinematic, Dynamic };

    Handle<SceneObject> object;
    Handle<Rigidbody> rigidbody;
    std::vector<Handle<Collider>> colliders;

    BodyShape shape;
    std::unique_ptr<btRigidBody> body;
    Mode mode = Mode::Static;
    bool inWorld = false;
    // Components joined, left or changed shape: the body is rebuilt before the next step.
    bool needsRebuild = true;

    // The settings the Bullet body was last given, to notice changes without a setter calling in.
    float appliedMass = 0.0f;
    bool appliedUseGravity = true;

    // The object's world pose as the simulation last saw or left it. A pose that differs at the
    // next step was set by the game: the body is moved there.
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    // The object's pose version when its pose was last read for the simulation: the same again
    // means the object has not moved.
    std::uint64_t seenPoseVersion = ~std::uint64_t{0};

    // While nothing in the world moves by itself, Bullet is not told of a kinematic body's moves
    // step by step: they are noted here (where it stood at the last two steps, and how long the
    // last step was) and handed over when they matter: a dynamic body appears, a joint is built,
    // the body's velocity is asked for. Bullet then holds what it would have held had it been told
    // at every step, down to the bit.
    Vector3 notedPosition;
    Quaternion notedRotation;
    Vector3 previousPosition;
    Quaternion previousRotation;
    float notedStep = 0.0f;
    bool kinematicBehind = false;

    // Write-back order: parents before children, then the order of joining.
    int depth = 0;
    std::uint64_t sequence = 0;

    bool IsDynamic() const { return mode == Mode::Dynamic; }
};

}  // namespace Engine
