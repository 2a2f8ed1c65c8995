#pragma once

#include <span>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"

namespace Engine {
class Rigidbody;
}  // namespace Engine

namespace BaseModule::Tools::Physics {

// Steering for 3D rigid bodies, rotation conversions and plane fitting. Stateless.
class PhysicsHelper {
public:
    PhysicsHelper() = delete;

    // π as a single-precision number, as the steering uses it.
    static constexpr float Pi = 3.1415927f;

    // Pushes the body towards `velocity`, against its drag, with at most `force` (clamped to what
    // the body's mass can take in one fixed step); `mode` is passed to the body. Only the part of
    // the target that the body does not yet move along is pushed.
    static void ApplyForceToReachVelocity(Engine::Rigidbody& body, Engine::Vector3 velocity,
                                          float force,
                                          Engine::ForceMode mode = Engine::ForceMode::Force);
    // Spins the body about the axis of `rotation` towards `rps` turns per second, as a continuous
    // torque, raising its maximum angular velocity to the target if needed.
    static void ApplyTorqueToReachRPS(Engine::Rigidbody& body, Engine::Quaternion rotation,
                                      float rps, float force = 1.0f);

    // The rotation's axis times its angle in radians.
    static Engine::Vector3 QuaternionToAngularVelocity(Engine::Quaternion rotation);
    // The rotation about the vector's direction by its length in radians.
    static Engine::Quaternion AngularVelocityToQuaternion(Engine::Vector3 angularVelocity);

    // The unit normal of the plane that best fits the points; (0, 1, 0) for fewer than three.
    static Engine::Vector3 GetNormal(std::span<const Engine::Vector3> points);
    // The average of the points; zero for none.
    static Engine::Vector3 GetCenter(std::span<const Engine::Vector3> points);
};

}  // namespace BaseModule::Tools::Physics
