#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace Engine {

class World;

// A view into the scene, from its scene object's position and rotation. Orthographic cameras see
// a box whose half height is the orthographic size; perspective ones a frustum whose vertical
// opening is the field of view. Either way the visible width is the height times the aspect.
class Camera : public ComponentOf<Camera> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("orthographic", _orthographic);
        v.Field("orthographicSize", _orthographicSize);
        v.Field("fieldOfView", _fieldOfView);
        v.Field("aspect", _aspect);
        v.Field("nearClipPlane", _nearClipPlane);
        v.Field("farClipPlane", _farClipPlane);
        v.Field("backgroundColor", _backgroundColor);
    }

    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool orthographic) { _orthographic = orthographic; }

    // Half the visible height in world units, when orthographic.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }

    // The vertical opening angle in degrees, when perspective; above 0 and below 180.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);

    // Width over height of the view. It follows the screen's shape unless set; ResetAspect makes
    // it follow the screen again.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { _aspect.reset(); }

    float NearClipPlane() const { return _nearClipPlane; }
    void SetNearClipPlane(float distance) { _nearClipPlane = distance; }
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance) { _farClipPlane = distance; }

    // What the view is cleared to before anything is drawn.
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // The world point that the camera sees at `screenPoint`: x and y in screen pixels from the
    // bottom left, z the distance ahead of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // Where the camera sees `worldPoint`: the inverse of ScreenToWorldPoint. A point behind a
    // perspective camera (z at or below 0) has no place on the screen; its x and y are then
    // meaningless.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

    // The camera the game looks through: the first enabled one on an active object, in the loaded
    // scene and then among the objects kept across loads. Empty when there is none.
    static Handle<Camera> Main(World& world);

private:
    // Half the visible height at `distance` ahead of the camera.
    float HalfHeightAt(float distance) const;

    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _fieldOfView = 60.0f;
    std::optional<float> _aspect;
    float _nearClipPlane = 0.3f;
    float _farClipPlane = 1000.0f;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
};

}  // namespace Engine
