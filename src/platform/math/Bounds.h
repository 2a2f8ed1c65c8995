#pragma once

#include <algorithm>

#include "platform/math/Vector3.h"

namespace Engine {

// An axis-aligned box in 3D, kept as its centre and half sizes so that moving it is one addition
// and an empty box at a point is simply zero extents. Renderers report their world-space extent
// with it.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr bool operator==(const Bounds&) const = default;

    static constexpr Bounds FromCenterSize(Vector3 centerValue, Vector3 size) {
        return {centerValue, size * 0.5f};
    }
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

    // Grows to the smallest box that holds both this one and the point (or box).
    constexpr void Encapsulate(Vector3 point) {
        const Vector3 min = Min();
        const Vector3 max = Max();
        SetMinMax({std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)},
                  {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)});
    }
    constexpr void Encapsulate(const Bounds& other) {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }

    // Faces included: a point on the surface of the box is inside it.
    constexpr bool Contains(Vector3 point) const {
        const Vector3 min = Min();
        const Vector3 max = Max();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }
};

}  // namespace Engine
