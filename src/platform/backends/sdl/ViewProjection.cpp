/*
 * Maps points in a camera's view space to pixels. The constructor turns the lens into two scale
 * factors once, so that ToScreen only has to scale, divide by depth for a perspective lens and
 * turn y over.
 */
#include "platform/backends/sdl/ViewProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace Engine::Sdl {

ViewProjection::ViewProjection(Vector3 position, Quaternion rotation, const Lens& lens,
                               Vector2 viewport)
    : _position(position),
      _rotation(rotation.Normalized()),
      _inverseRotation(_rotation.Inverse()),
      _orthographic(lens.orthographic),
      _near(std::max(lens.nearClipPlane, 1e-4f)),
      _viewport(viewport) {
    // An aspect that is not positive falls back to 1, as does a zero orthographic size below, to
    // keep the divisions finite.
    const float aspect = lens.aspect > 0.0f ? lens.aspect : 1.0f;
    if (_orthographic) {
        const float size = lens.orthographicSize != 0.0f ? lens.orthographicSize : 1.0f;
        _scaleY = 1.0f / size;
    } else {
        // Halves the angle and turns it into radians at once: 90 degrees gives pi / 4, whose
        // tangent of 1 makes the scale 1.
        const float halfAngle = lens.fieldOfView * std::numbers::pi_v<float> / 360.0f;
        _scaleY = 1.0f / std::tan(halfAngle);
    }
    _scaleX = _scaleY / aspect;
}

ViewProjection ViewProjection::Of(const Camera& camera, Vector2 viewport) {
    const Transform::Pose pose = camera.GetTransform().WorldPose();
    Lens lens;
    lens.orthographic = camera.Orthographic();
    lens.orthographicSize = camera.OrthographicSize();
    lens.fieldOfView = camera.FieldOfView();
    lens.aspect = camera.Aspect();
    lens.nearClipPlane = camera.NearClipPlane();
    return {pose.position, pose.rotation, lens, viewport};
}

// A perspective point needs a depth other than 0. In an 800 by 600 viewport, the view's axis lands
// on (400, 300).
Vector2 ViewProjection::ToScreen(Vector3 view) const {
    const float divide = _orthographic ? 1.0f : view.z;
    const float x = view.x * _scaleX / divide;
    const float y = view.y * _scaleY / divide;
    return {(x + 1.0f) * 0.5f * _viewport.x, (1.0f - y) * 0.5f * _viewport.y};
}

}  // namespace Engine::Sdl
