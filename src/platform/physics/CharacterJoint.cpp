/*
 * Keeps the joint registered with the world's simulation exactly while its link is set: enabling
 * joins, disabling or destruction leaves.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/PhysicsSimulation.h"

namespace Engine {

CharacterJoint::~CharacterJoint() {
    LeaveSimulation();
}

// Without a live link this does nothing; the fields are plain members and keep their new values
// for a later join.
void CharacterJoint::Refresh() {
    if (auto simulation = _link.Get()) {
        simulation->JointChanged(*this);
    }
}

void CharacterJoint::OnEnable() {
    _link.Join(GetWorld())->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    LeaveSimulation();
}

void CharacterJoint::LeaveSimulation() {
    if (auto simulation = _link.Leave()) {
        simulation->RemoveJoint(*this);
    }
}

}  // namespace Engine
