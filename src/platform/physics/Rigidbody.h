#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/SimulationLink.h"

namespace Engine {

// A body moved by the physics simulation (dynamic) or by its scene object (kinematic). Its shape
// is made of the colliders on the same scene object; without any it still moves, colliding with
// nothing. Its centre of mass is the volume-weighted centre of those colliders.
//
// The body joins the simulation when the component is enabled on an active object and leaves it
// when disabled, deactivated or destroyed; joining and every change of settings take effect at the
// start of the next fixed step. Forces and velocity changes are gathered until then, so those
// given before the body has joined are kept.
class Rigidbody : public ComponentOf<Rigidbody> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("isKinematic", _settings.isKinematic);
        v.Field("mass", _settings.mass);
        v.Field("drag", _settings.drag);
        v.Field("angularDrag", _settings.angularDrag);
        v.Field("maxAngularVelocity", _settings.maxAngularVelocity);
        v.Field("useGravity", _settings.useGravity);
    }

    Rigidbody() = default;
    // Settings only: the copy joins the simulation on its own, at rest.
    ~Rigidbody() override;

    // Kinematic: follows its scene object's pose; gravity and forces do not act on it. Switching
    // to dynamic keeps the current pose and starts at rest, unless a velocity was set.
    bool IsKinematic() const { return _settings.isKinematic; }
    void SetKinematic(bool isKinematic) { _settings.isKinematic = isKinematic; }

    // Kilograms, above 0; 1 unless set.
    float Mass() const { return _settings.mass; }
    void SetMass(float mass);

    // Linear damping per second of the velocity and of the angular velocity: each step scales
    // them by 1 / (1 + drag * step). 0 and 0.05 unless set; never negative.
    float Drag() const { return _settings.drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _settings.angularDrag; }
    void SetAngularDrag(float angularDrag);

    // Metres per second. A velocity set here takes over at the next step (on a kinematic body:
    // at the first step after it turns dynamic) and reads back until then.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about each world axis, like Velocity.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    // The simulation never spins the body faster than this, in radians per second; 7 unless set.
    float MaxAngularVelocity() const { return _settings.maxAngularVelocity; }
    void SetMaxAngularVelocity(float maxAngularVelocity);

    bool UseGravity() const { return _settings.useGravity; }
    void SetUseGravity(bool useGravity) { _settings.useGravity = useGravity; }

    // World-space force at the centre of mass, or torque about it, applied at the next step (see
    // ForceMode). Ignored while the body is kinematic.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSimulation;

    struct Settings {
        bool isKinematic = false;
        float mass = 1.0f;
        float drag = 0.0f;
        float angularDrag = 0.05f;
        float maxAngularVelocity = 7.0f;
        bool useGravity = true;
    };

    // Forces and instant changes asked for since the last step. Forces are kept apart from instant
    // changes because they scale with the step and those do not; mass and inertia are read when
    // the step applies them.
    struct PendingForces {
        Vector3 force;
        Vector3 acceleration;
        Vector3 impulse;
        Vector3 velocityChange;
        Vector3 torque;
        Vector3 angularAcceleration;
        Vector3 angularImpulse;
        Vector3 angularVelocityChange;
    };

    void LeaveSimulation();

    Settings _settings;
    PendingForces _forces;
    // Velocities set since the last step; they take over before the forces are applied.
    std::optional<Vector3> _newVelocity;
    std::optional<Vector3> _newAngularVelocity;
    SimulationLink _link;
};

}  // namespace Engine
