/*
 * Builds, applies, blends and takes apart rotations. Angles cross the interface in degrees and are
 * converted to radians for the trigonometry. Euler composes three AngleAxis turns, and EulerAngles
 * undoes exactly that product, so the order in both must change together.
 */
#include "platform/math/Quaternion.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float RadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    const float half = degrees * DegToRad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // Equals q * v * inverse(q) for a unit quaternion, in two cross products. A quarter turn about
    // z on (1, 0, 0): t is (0, 1.414, 0), t * w adds (0, 1, 0), the last cross adds (-1, 0, 0),
    // giving (0, 1, 0).
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): y * x * z.
    const float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    const float ax = std::asin(clamped);
    const float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    const float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    return {ax * RadToDeg, ay * RadToDeg, az * RadToDeg};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion unit = Normalized();
    const float sinHalf = std::sqrt(unit.x * unit.x + unit.y * unit.y + unit.z * unit.z);
    if (sinHalf < 1e-7f) {
        degrees = 0.0f;
        axis = Vector3::Zero();
        return;
    }
    // sinHalf is positive here, so atan2 lies between 0 and pi, and doubling it covers the full
    // turn.
    degrees = 2.0f * std::atan2(sinHalf, unit.w) * RadToDeg;
    axis = Vector3{unit.x, unit.y, unit.z} / sinHalf;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; negating one end makes the blend take the shorter arc.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    // Below about 1.8 degrees between the two, sin(angle) nears zero and the divisions lose
    // precision, so a straight blend is rescaled to unit length instead.
    if (cosine > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float angle = std::acos(cosine);
    const float sa = std::sin((1.0f - t) * angle) / std::sin(angle);
    const float sb = std::sin(t * angle) / std::sin(angle);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

}  // namespace Engine
