/*
 * Checks capsule settings one at a time and packs them into the geometry the simulation builds its
 * shape from. An accepted change ends in ShapeChanged; a refused one leaves field and body
 * untouched.
 */
#include "platform/physics/CapsuleCollider.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/SettingCheck.h"

namespace Engine {

void CapsuleCollider::SetRadius(float radius) {
    if (SettingCheck::NotNegative(*this, "CapsuleCollider radius", radius)) {
        _radius = radius;
        ShapeChanged();
    }
}

// Height is not compared with the radius, so the two can be set in either order. Radius 1.5 with
// height 2 is stored as given and becomes a sphere of radius 1.5 when the shape is built.
void CapsuleCollider::SetHeight(float height) {
    if (SettingCheck::NotNegative(*this, "CapsuleCollider height", height)) {
        _height = height;
        ShapeChanged();
    }
}

void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Error("'" + Name() + "': CapsuleCollider direction must be 0, 1 or 2, got " +
                   std::to_string(direction) + "; the old value is kept");
        return;
    }
    _direction = direction;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Capsule;
    geometry.center = Center();
    geometry.radius = _radius;
    geometry.height = _height;
    geometry.direction = _direction;
    return geometry;
}

}  // namespace Engine
