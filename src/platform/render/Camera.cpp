/*
 * Converts between screen pixels and world points for a camera, and refuses lens values the
 * projection could not use. Both conversions take the vertical extent from HalfHeightAt and widen
 * it by Aspect, so a change to either helper reaches both and they stay inverses. The screen size
 * is asked of the world's Screen service at each call and not kept here.
 */
#include "platform/render/Camera.h"

#include "platform/core/FirstActiveAndEnabled.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace Engine {

void Camera::SetFieldOfView(float degrees) {
    // Negating the whole range also refuses NaN, for which both comparisons are false.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Log::Error("Camera \"" + Name() + "\": field of view " + std::to_string(degrees) +
                   " is not between 0 and 180 degrees");
        return;
    }
    _fieldOfView = degrees;
}

float Camera::Aspect() const {
    if (_aspect) {
        return *_aspect;
    }
    const Vector2 screen = GetWorld().Service<UI::Screen>().Size();
    return screen.x / screen.y;
}

void Camera::SetAspect(float aspect) {
    if (!(aspect > 0.0f && std::isfinite(aspect))) {
        Log::Error("Camera \"" + Name() + "\": aspect " + std::to_string(aspect) +
                   " is not a positive number");
        return;
    }
    _aspect = aspect;
}

float Camera::HalfHeightAt(float distance) const {
    // Dividing by 360 halves the angle and turns it into radians at once: 60 degrees at distance
    // 10 gives tan(30 degrees) * 10, about 5.77. An orthographic view has the same height at every
    // distance.
    return _orthographic ? _orthographicSize
                         : std::tan(_fieldOfView * std::numbers::pi_v<float> / 360.0f) * distance;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector2 screen = GetWorld().Service<UI::Screen>().Size();
    // Across the view from -1 to 1, then out to the half extents at that distance.
    const float across = screen.x > 0.0f ? screenPoint.x / screen.x * 2.0f - 1.0f : 0.0f;
    const float up = screen.y > 0.0f ? screenPoint.y / screen.y * 2.0f - 1.0f : 0.0f;
    const float halfHeight = HalfHeightAt(screenPoint.z);
    const Vector3 view{across * halfHeight * Aspect(), up * halfHeight, screenPoint.z};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& transform = GetTransform();
    const Vector3 view = transform.Rotation().Inverse() * (worldPoint - transform.Position());
    const Vector2 screen = GetWorld().Service<UI::Screen>().Size();
    const float halfHeight = HalfHeightAt(view.z);
    // A perspective half height is 0 at the camera's own plane; the point is then put at the
    // middle of the screen instead of dividing by zero.
    const float across = halfHeight != 0.0f ? view.x / (halfHeight * Aspect()) : 0.0f;
    const float up = halfHeight != 0.0f ? view.y / halfHeight : 0.0f;
    return {(across + 1.0f) * 0.5f * screen.x, (up + 1.0f) * 0.5f * screen.y, view.z};
}

Handle<Camera> Camera::Main(World& world) {
    return FirstActiveAndEnabled<Camera>(world);
}

}  // namespace Engine
