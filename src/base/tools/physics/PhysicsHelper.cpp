/*
 * Steers rigid bodies by force and torque, converts between rotations and angular velocity
 * vectors, and fits planes to points. Both steering methods return early when there is nothing to
 * do, add an allowance for drag to the target, clamp the force factor by mass over the fixed step,
 * and push by the gap between the target and the motion already made along it. Nothing is kept
 * between calls, so each push depends on the motion read at that moment.
 */
#include "base/tools/physics/PhysicsHelper.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace BaseModule::Tools::Physics {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

constexpr float Deg2Rad = 0.017453292f;
constexpr float Rad2Deg = 57.29578f;

float FixedStep(const Engine::Rigidbody& body) {
    return body.GetWorld().GetTime().fixedDeltaTime;
}

// The platform's vector equality: closer than 1e-5.
bool IsZero(Vector3 v) {
    return v.SqrMagnitude() < 1e-10f;
}

}  // namespace

void PhysicsHelper::ApplyForceToReachVelocity(Engine::Rigidbody& body, Vector3 velocity,
                                              float force, Engine::ForceMode mode) {
    if (force == 0.0f || velocity.Magnitude() == 0.0f) {
        return;
    }
    // Aims a little past the target so that drag does not leave the body short of it.
    velocity = velocity + velocity.Normalized() * 0.2f * body.Drag();
    // With mass 2 and a step of 0.02 the limit is 100. In Force mode a gap of 3 then gives a force
    // of 300, which closes it in one step; a larger factor would overshoot.
    const float limit = body.Mass() / FixedStep(body);
    force = std::clamp(force, -limit, limit);

    const Vector3 current = body.Velocity();
    if (current.Magnitude() == 0.0f) {
        body.AddForce(velocity * force, mode);
        return;
    }
    // The part of the current velocity along the target: for target (4, 0, 0) and current (1, 2,
    // 0) it is (1, 0, 0), so (3, 0, 0) is pushed and the sideways 2 stays.
    const Vector3 along =
        velocity.Normalized() * Vector3::Dot(velocity, current) / velocity.Magnitude();
    body.AddForce((velocity - along) * force, mode);
}

void PhysicsHelper::ApplyTorqueToReachRPS(Engine::Rigidbody& body, Quaternion rotation, float rps,
                                          float force) {
    float angle = 0.0f;
    Vector3 axis;
    rotation.ToAngleAxis(angle, axis);
    if (force == 0.0f || IsZero(axis)) {
        return;
    }
    const float target = rps * 2.0f * Pi + body.AngularDrag() * 20.0f;
    // The body's own cap would otherwise hold it below the target; the raised cap stays after the
    // call.
    if (body.MaxAngularVelocity() < target) {
        body.SetMaxAngularVelocity(target);
    }
    const float limit = 2.0f * Pi * body.Mass() / FixedStep(body);
    force = std::clamp(force, -limit, limit);
    // The length of the angular velocity's projection onto the (unit) axis.
    const float current = std::abs(Vector3::Dot(body.AngularVelocity(), axis));
    body.AddTorque(axis * (target - current) * force, Engine::ForceMode::Force);
}

Vector3 PhysicsHelper::QuaternionToAngularVelocity(Quaternion rotation) {
    float angle = 0.0f;
    Vector3 axis;
    rotation.ToAngleAxis(angle, axis);
    // ToAngleAxis gives degrees: 90 about the y axis becomes (0, 1.5708, 0).
    return axis * angle * Deg2Rad;
}

Quaternion PhysicsHelper::AngularVelocityToQuaternion(Vector3 angularVelocity) {
    const Vector3 degrees = angularVelocity * Rad2Deg;
    return Quaternion::AngleAxis(degrees.Magnitude(), degrees.Normalized());
}

Vector3 PhysicsHelper::GetCenter(std::span<const Vector3> points) {
    Vector3 center;
    const auto count = static_cast<float>(points.size());
    for (const Vector3& point : points) {
        // Without points the loop never runs, so the zero count divides nothing.
        center += point / count;
    }
    return center;
}

// Least squares: the plane through the centre whose normal solves the 2x2 system of the axis
// with the largest determinant, which is the best conditioned of the three.
Vector3 PhysicsHelper::GetNormal(std::span<const Vector3> points) {
    if (points.size() < 3) {
        return Vector3::Up();
    }
    const Vector3 center = GetCenter(points);
    float xx = 0.0f;
    float xy = 0.0f;
    float xz = 0.0f;
    float yy = 0.0f;
    float yz = 0.0f;
    float zz = 0.0f;
    for (const Vector3& point : points) {
        const Vector3 r = point - center;
        xx += r.x * r.x;
        xy += r.x * r.y;
        xz += r.x * r.z;
        yy += r.y * r.y;
        yz += r.y * r.z;
        zz += r.z * r.z;
    }
    // Points spread only over x and z leave just detY above zero, which gives (0, 1, 0). The sums
    // need no division by the count, since normalizing removes the scale.
    const float detX = yy * zz - yz * yz;
    const float detY = xx * zz - xz * xz;
    const float detZ = xx * yy - xy * xy;
    Vector3 normal;
    if (detX > detY && detX > detZ) {
        normal = {detX, xz * yz - xy * zz, xy * yz - xz * yy};
    } else if (detY > detZ) {
        normal = {xz * yz - xy * zz, detY, xy * xz - yz * xx};
    } else {
        normal = {xy * yz - xz * yy, xy * xz - yz * xx, detZ};
    }
    return normal.Normalized();
}

}  // namespace BaseModule::Tools::Physics
