/*
 * Turns screen size into the factor by which a canvas is scaled. The setters bring their values
 * into range where needed and then refresh the canvas on the same object, while ScaleFactorFor
 * only reads the stored settings.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace Engine::UI {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = {std::max(resolution.x, 1.0f), std::max(resolution.y, 1.0f)};
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
    RefreshCanvas();
}

void CanvasScaler::SetMatchMode(ScreenMatchMode mode) {
    _screenMatchMode = mode;
    RefreshCanvas();
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    // Screen sides below 1 count as 1, which keeps both scales above zero and their logarithms
    // finite.
    const float widthScale = std::max(screenSize.x, 1.0f) / _referenceResolution.x;
    const float heightScale = std::max(screenSize.y, 1.0f) / _referenceResolution.y;
    switch (_screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(widthScale, heightScale);
        case ScreenMatchMode::Shrink:
            return std::max(widthScale, heightScale);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // With reference 720 x 1280, screen 1440 x 1280 and match 0.5, the logs are 1 and 0, so the
    // result is 2^0.5, about 1.41.
    const float widthLog = std::log2(widthScale);
    const float heightLog = std::log2(heightScale);
    return std::exp2(widthLog + (heightLog - widthLog) * _matchWidthOrHeight);
}

void CanvasScaler::RefreshCanvas() {
    if (Handle<Canvas> canvas = GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
        canvas->Refresh();
    }
}

}  // namespace Engine::UI
