#pragma once

namespace Engine {

// How a force or torque handed to a Rigidbody turns into motion.
enum class ForceMode {
    // Mass times distance per second squared, spread over the next fixed step.
    Force,
    // Distance per second squared over the next fixed step, whatever the mass.
    Acceleration,
    // An instant change of momentum: the velocity changes by impulse / mass.
    Impulse,
    // An instant change of velocity, whatever the mass.
    VelocityChange,
};

}  // namespace Engine
