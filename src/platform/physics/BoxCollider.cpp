/*
 * Validates and stores a box's edge lengths, then hands them over as plain geometry.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/SettingCheck.h"

namespace Engine {

// The && chain stops at the first bad axis, so (-1, 2, -3) logs an error for x alone and the whole
// old size stays.
void BoxCollider::SetSize(Vector3 size) {
    if (SettingCheck::NotNegative(*this, "BoxCollider size x", size.x) &&
        SettingCheck::NotNegative(*this, "BoxCollider size y", size.y) &&
        SettingCheck::NotNegative(*this, "BoxCollider size z", size.z)) {
        _size = size;
        ShapeChanged();
    }
}

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry geometry;
    geometry.kind = ColliderGeometry::Kind::Box;
    geometry.center = Center();
    geometry.size = _size;
    return geometry;
}

}  // namespace Engine
