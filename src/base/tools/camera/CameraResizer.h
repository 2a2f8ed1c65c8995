#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"

namespace BaseModule::Tools::Camera {

// Fits the camera on its own object to the screen before the first frame, and again whenever the
// screen takes another shape (a window resized, a phone turned), so that the width of the world
// seen at the design resolution stays in view on narrower phones: an orthographic camera gets a
// new orthographic size, a perspective one a new field of view. A perspective camera also sets
// the first canvas scaler of the scene to fit the screen's width or height. A screen that only
// grows or shrinks in the same shape changes nothing, and logs nothing.
class CameraResizer : public Engine::ComponentOf<CameraResizer> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("defaultResolution", _defaultResolution);
        v.Field("defaultSize", _defaultSize);
    }

    CameraResizer() = default;

    // Scene set-up: the design resolution (width, height) and the camera's orthographic size, or
    // its field of view in degrees, at that resolution.
    Engine::Vector2 DefaultResolution() const { return _defaultResolution; }
    void SetDefaultResolution(Engine::Vector2 resolution) { _defaultResolution = resolution; }
    float DefaultSize() const { return _defaultSize; }
    void SetDefaultSize(float size) { _defaultSize = size; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Fit();
    void OnScreenSizeChanged();
    void ResizeOrthographic(Engine::Camera& camera) const;
    void ResizePerspective(Engine::Camera& camera) const;
    // The opening angle across one axis from the one across the other: a horizontal angle and an
    // aspect give the vertical angle, a vertical angle and the aspect's reciprocal the horizontal.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

    Engine::Vector2 _defaultResolution{720.0f, 1280.0f};
    float _defaultSize = 3.8f;
    Engine::Handle<Engine::Camera> _camera;
    // The screen's width over height at the last fit; none before the first.
    std::optional<float> _fittedScreenAspect;
    bool _subscribed = false;
};

}  // namespace BaseModule::Tools::Camera
