#include "base/tools/camera/CameraResizer.h"

#include <cmath>
#include <string>

#include "base/tools/ui/GeneralNumberText.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

namespace BaseModule::Tools::Camera {
namespace {
constexpr float DegreesToRadians = 0.017453292f;
constexpr float RadiansToDegrees = 57.29578f;
constexpr float MatchWidth = 0.0f;
constexpr float MatchHeight = 1.0f;

float ScreenAspect(Engine::World& world) {
    const Engine::Vector2 screen = world.Service<Engine::UI::Screen>().Size();
    return screen.x / screen.y;
}
}  // namespace

void CameraResizer::OnEnable() {
    if (!_subscribed) {
        GetWorld()
            .Service<Engine::UI::Screen>()
            .onSizeChanged.Subscribe<&CameraResizer::OnScreenSizeChanged>(this);
        _subscribed = true;
    }
    // The screen may have turned while the resizer was off.
    OnScreenSizeChanged();
}

void CameraResizer::OnDisable() {
    if (_subscribed) {
        GetWorld()
            .Service<Engine::UI::Screen>()
            .onSizeChanged.Unsubscribe<&CameraResizer::OnScreenSizeChanged>(this);
        _subscribed = false;
    }
}

void CameraResizer::Start() {
    _camera = GetComponent<Engine::Camera>();
    if (!_camera) {
        Engine::Log::Error("CameraResizer \"" + Name() + "\": no camera on its object");
        return;
    }
    Fit();
}

void CameraResizer::OnScreenSizeChanged() {
    // Before the first frame there is nothing fitted yet: Start fits the shape the screen has
    // then.
    if (!_camera || !_fittedScreenAspect || *_fittedScreenAspect == ScreenAspect(GetWorld())) {
        return;
    }
    Fit();
}

void CameraResizer::Fit() {
    _fittedScreenAspect = ScreenAspect(GetWorld());
    if (_camera->Orthographic()) {
        ResizeOrthographic(*_camera);
    } else {
        ResizePerspective(*_camera);
    }
}

void CameraResizer::ResizeOrthographic(Engine::Camera& camera) const {
    const float designAspect = _defaultResolution.x / _defaultResolution.y;
    camera.SetOrthographicSize(_defaultSize * (designAspect / camera.Aspect()));
}

void CameraResizer::ResizePerspective(Engine::Camera& camera) const {
    const float designAspect = _defaultResolution.x / _defaultResolution.y;
    const float cameraAspect = camera.Aspect();
    const float horizontalFov = CalcVerticalFov(_defaultSize, 1.0f / designAspect);
    const float verticalFov = CalcVerticalFov(horizontalFov, cameraAspect);
    // A screen wider than the design already shows the design's width at the design's angle;
    // narrowing the angle would only crop its height.
    const float fieldOfView = designAspect < cameraAspect ? _defaultSize : verticalFov;
    camera.SetFieldOfView(fieldOfView);
    Engine::Log::Info("resize camera " + camera.Owner().Name() + " : " +
                      UI::GeneralNumberText(fieldOfView));

    const float screenAspect = *_fittedScreenAspect;
    Engine::Log::Info("def " + UI::GeneralNumberText(designAspect) + " cam " +
                      UI::GeneralNumberText(screenAspect));
    // A scene without user interface has nothing to match; the camera is fitted all the same.
    if (Engine::Handle<Engine::UI::CanvasScaler> scaler =
            GetWorld().FindAnyComponent<Engine::UI::CanvasScaler>()) {
        scaler->SetMatchWidthOrHeight(designAspect > screenAspect ? MatchWidth : MatchHeight);
    }
}

float CameraResizer::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    return 2.0f * std::atan(std::tan(hFovInDeg * DegreesToRadians * 0.5f) / aspectRatio) *
           RadiansToDegrees;
}

}  // namespace BaseModule::Tools::Camera
