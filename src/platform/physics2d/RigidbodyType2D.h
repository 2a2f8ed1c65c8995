#pragma once

#include "platform/core/EnumNames.h"

namespace Engine {

// How a 2D body moves.
enum class RigidbodyType2D {
    // Moved by the simulation: gravity, forces and collisions act on it.
    Dynamic,
    // Moved by its velocity only; nothing pushes it, and it pushes dynamic bodies aside.
    Kinematic,
    // Does not move; others collide with it.
    Static,
};
constexpr auto EnumNamesOf(RigidbodyType2D) {
    return Engine::EnumTable<RigidbodyType2D, 3>{"RigidbodyType2D",
                                                 {{{RigidbodyType2D::Dynamic, "Dynamic"},
                                                   {RigidbodyType2D::Kinematic, "Kinematic"},
                                                   {RigidbodyType2D::Static, "Static"}}}};
}

// How a force handed to a Rigidbody2D turns into motion.
enum class ForceMode2D {
    // Mass times distance per second squared, acting over the next fixed step.
    Force,
    // An instant change of momentum: the velocity changes by impulse / mass.
    Impulse,
};

}  // namespace Engine
