#pragma once

#include "platform/math/Vector3.h"

namespace Engine {

// The shape of one collider in its scene object's local space, before the object's scale: what the
// simulation needs to build the shape, without knowing the collider types.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 center;
    // Box: full edge lengths.
    Vector3 size;
    // Sphere and capsule.
    float radius = 0.0f;
    // Capsule: end to end, caps included.
    float height = 0.0f;
    // Capsule: the local axis it lies along, 0 for x, 1 for y, 2 for z.
    int direction = 1;
};

}  // namespace Engine
