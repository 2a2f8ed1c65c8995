#pragma once

#include <memory>

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include "platform/core/Handle.h"
#include "platform/physics/CharacterJoint.h"

namespace Engine {

struct BodyRecord;

// One CharacterJoint in the simulation. The constraint exists while both of its bodies do; it is
// rebuilt whenever either body is, since its frames hang on their centres of mass.
struct JointRecord {
    Handle<CharacterJoint> joint;
    std::unique_ptr<btConeTwistConstraint> constraint;
    // Valid while `constraint` exists; the records outlive it.
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;
    // Added to the Bullet world: only while one of its bodies is dynamic.
    bool inWorld = false;
    bool needsRebuild = true;
    // A joint that cannot be built says so once, not every step.
    bool reported = false;
};

}  // namespace Engine
