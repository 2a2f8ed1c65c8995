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

    // A kinematic body's velocities come from its move since the previous step. Once a step has
    // found it where it was, its velocities are those of standing still, and every further step of
    // the same length would compute the very same values: such steps leave the body alone.
    bool kinematicMoved = true;
    bool kinematicAtRest = false;
    float kinematicRestStep = 0.0f;

    // Write-back order: parents before children, then the order of joining.
    int depth = 0;
    std::uint64_t sequence = 0;

    bool IsDynamic() const { return mode == Mode::Dynamic; }
};

}  // namespace Engine
