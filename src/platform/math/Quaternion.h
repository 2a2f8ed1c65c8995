#pragma once

#include "platform/math/Vector3.h"

namespace Engine {

// A unit quaternion for rotations; composition order follows the usual "parent * child".
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {}; }
    // Degrees, applied about z, then x, then y (the order a scene editor shows them in).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    constexpr Quaternion operator*(Quaternion o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;
    Vector3 EulerAngles() const;
    // The turn as an angle in degrees, 0 to 360, about a unit axis. A rotation that does not turn
    // has no axis: it gives 0 about the zero vector.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
};

}  // namespace Engine
