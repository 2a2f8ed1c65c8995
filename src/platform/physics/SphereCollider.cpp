/*
 * Stores a checked radius and describes the sphere to the simulation.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/SettingCheck.h"

namespace Engine {

void SphereCollider::SetRadius(float radius) {
    if (SettingCheck::NotNegative(*this, "SphereCollider radius", radius)) {
        _radius = radius;
        ShapeChanged();
    }
}

// Size, height and direction keep their defaults, since building a sphere reads only the centre,
// radius and scale.
ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Sphere;
    geometry.center = Center();
    geometry.radius = _radius;
    return geometry;
}

}  // namespace Engine
