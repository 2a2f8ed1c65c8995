#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Engine::Sdl {

// How a camera sees the world: a world point into the camera's own space (x right, y up, z the
// distance ahead), and from there onto a viewport of pixels with the origin at the top left.
class ViewProjection {
public:
    struct Lens {
        bool orthographic = false;
        // Half the visible height when orthographic; the vertical opening in degrees otherwise.
        float orthographicSize = 5.0f;
        float fieldOfView = 60.0f;
        float aspect = 1.0f;
        float nearClipPlane = 0.3f;
    };

    ViewProjection(Vector3 position, Quaternion rotation, const Lens& lens, Vector2 viewport);
    // Through the camera's scene object, with the camera's own lens and aspect.
    static ViewProjection Of(const Camera& camera, Vector2 viewport);

    Vector3 ToView(Vector3 world) const { return _inverseRotation * (world - _position); }
    Vector3 DirectionToView(Vector3 world) const { return _inverseRotation * world; }
    // Only for points beyond the near plane.
    Vector2 ToScreen(Vector3 view) const;

    // From the eye towards a point in view space: the point itself in perspective, straight
    // ahead when orthographic. A surface faces the camera when its normal points against it.
    Vector3 RayTo(Vector3 view) const { return _orthographic ? Vector3{0.0f, 0.0f, 1.0f} : view; }
    float NearClipPlane() const { return _near; }
    bool Orthographic() const { return _orthographic; }
    // Normalised device units per view unit across and up (over the distance, in perspective).
    float ScaleX() const { return _scaleX; }
    float ScaleY() const { return _scaleY; }
    Vector2 Viewport() const { return _viewport; }
    // The camera's right and up in the world, for what turns to face it.
    Vector3 WorldRight() const { return _rotation * Vector3::Right(); }
    Vector3 WorldUp() const { return _rotation * Vector3::Up(); }

private:
    Vector3 _position;
    Quaternion _rotation;
    Quaternion _inverseRotation;
    bool _orthographic;
    float _near;
    // Normalised device units per view unit (per view unit over the distance, in perspective).
    float _scaleX;
    float _scaleY;
    Vector2 _viewport;
};

}  // namespace Engine::Sdl
