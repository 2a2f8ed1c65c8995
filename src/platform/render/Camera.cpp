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

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Vector2 screen = GetWorld().Service<UI::Screen>().Size();
    // Across the view from -1 to 1, then out to the half extents at that distance.
    const float across = screen.x > 0.0f ? screenPoint.x / screen.x * 2.0f - 1.0f : 0.0f;
    const float up = screen.y > 0.0f ? screenPoint.y / screen.y * 2.0f - 1.0f : 0.0f;
    const float halfHeight =
        _orthographic ? _orthographicSize
                      : std::tan(_fieldOfView * std::numbers::pi_v<float> / 360.0f) * screenPoint.z;
    const Vector3 view{across * halfHeight * Aspect(), up * halfHeight, screenPoint.z};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * view;
}

Handle<Camera> Camera::Main(World& world) {
    return FirstActiveAndEnabled<Camera>(world);
}

}  // namespace Engine
