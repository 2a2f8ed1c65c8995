#pragma once

#include <memory>
#include <span>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/math/Vector3.h"
#include "platform/physics/ColliderGeometry.h"

namespace Engine {

// The collision shape of one body, built from its colliders, with its centre of mass and principal
// axes worked out: Bullet takes a body's own frame to be its centre of mass, so the scene object's
// frame and the body's frame differ by `centerOfMass`.
struct BodyShape {
    // Owns the parts that `shape` points at.
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::unique_ptr<btCollisionShape> shape;
    // The body's frame in the scene object's frame.
    btTransform centerOfMass = btTransform::getIdentity();
    // Principal moments of inertia for a mass of 1; they scale with the mass.
    btVector3 unitInertia{1.0f, 1.0f, 1.0f};

    // `scale` is the scene object's scale; a body without colliders gets an empty shape and the
    // inertia of a unit cube.
    static BodyShape Build(std::span<const ColliderGeometry> colliders, Vector3 scale);
};

}  // namespace Engine
