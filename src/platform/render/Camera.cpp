#include "platform/render/Camera.h"

#include "platform/core/FirstActiveAndEnabled.h"

#include <cmath>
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

Handle<Camera> Camera::Main(World& world) {
    return FirstActiveAndEnabled<Camera>(world);
}

}  // namespace Engine
