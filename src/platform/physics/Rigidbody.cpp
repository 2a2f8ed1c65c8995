/*
 * Gathers what the game asks of a body and lets the simulation collect it at the next step. The
 * setters and Add methods only store values here; the simulation, a friend class, reads them from
 * the fields. It is called directly just to join, to leave and to read a current velocity. That is
 * why settings, velocities and forces may be given while the body is not linked.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/SettingCheck.h"
#include "platform/physics/bullet/PhysicsSimulation.h"

namespace Engine {

// After OnDisable the link is already empty and this does nothing; otherwise it takes the body out
// before its memory goes.
Rigidbody::~Rigidbody() {
    LeaveSimulation();
}

void Rigidbody::OnEnable() {
    _link.Join(GetWorld())->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    LeaveSimulation();
}

void Rigidbody::LeaveSimulation() {
    if (auto simulation = _link.Leave()) {
        simulation->RemoveRigidbody(*this);
    }
}

// Zero is refused here, unlike for drag, because an impulse changes the velocity by impulse /
// mass.
void Rigidbody::SetMass(float mass) {
    if (SettingCheck::Positive(*this, "Rigidbody mass", mass)) {
        _settings.mass = mass;
    }
}

void Rigidbody::SetDrag(float drag) {
    if (SettingCheck::NotNegative(*this, "Rigidbody drag", drag)) {
        _settings.drag = drag;
    }
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (SettingCheck::NotNegative(*this, "Rigidbody angular drag", angularDrag)) {
        _settings.angularDrag = angularDrag;
    }
}

void Rigidbody::SetMaxAngularVelocity(float maxAngularVelocity) {
    if (SettingCheck::NotNegative(*this, "Rigidbody max angular velocity", maxAngularVelocity)) {
        _settings.maxAngularVelocity = maxAngularVelocity;
    }
}

// A velocity still waiting for the step wins over the simulated one, so a caller reads back what
// it has just set. With neither a waiting value nor a live simulation the answer is zero.
Vector3 Rigidbody::Velocity() const {
    if (_newVelocity) {
        return *_newVelocity;
    }
    const auto simulation = _link.Get();
    return simulation ? simulation->VelocityOf(*this) : Vector3::Zero();
}

// A second call before the step replaces the first, whereas forces add up.
void Rigidbody::SetVelocity(Vector3 velocity) {
    if (SettingCheck::Finite(*this, "Rigidbody velocity", velocity)) {
        _newVelocity = velocity;
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (_newAngularVelocity) {
        return *_newAngularVelocity;
    }
    const auto simulation = _link.Get();
    return simulation ? simulation->AngularVelocityOf(*this) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    if (SettingCheck::Finite(*this, "Rigidbody angular velocity", angularVelocity)) {
        _newAngularVelocity = angularVelocity;
    }
}

// Calls add up per mode until the step: two Force calls with (0, 10, 0) leave (0, 20, 0) in
// _forces.force. The kinematic test comes first, so a kinematic body ignores even a non-finite
// force without logging an error.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_settings.isKinematic || !SettingCheck::Finite(*this, "Rigidbody force", force)) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            _forces.force += force;
            break;
        case ForceMode::Acceleration:
            _forces.acceleration += force;
            break;
        case ForceMode::Impulse:
            _forces.impulse += force;
            break;
        case ForceMode::VelocityChange:
            _forces.velocityChange += force;
            break;
    }
}

// Works as AddForce does, with separate angular sums, so a torque never mixes with a linear push.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_settings.isKinematic || !SettingCheck::Finite(*this, "Rigidbody torque", torque)) {
        return;
    }
    switch (mode) {
        case ForceMode::Force:
            _forces.torque += torque;
            break;
        case ForceMode::Acceleration:
            _forces.angularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            _forces.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _forces.angularVelocityChange += torque;
            break;
    }
}

}  // namespace Engine
