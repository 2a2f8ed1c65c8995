#pragma once

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Vector2.h"

namespace Engine::UI {

// How the reference resolution is fitted to the screen.
enum class ScreenMatchMode {
    // The blend of width and height fit that matchWidthOrHeight gives.
    MatchWidthOrHeight,
    // The whole reference resolution stays on the screen, whatever its shape: the canvas grows
    // along the side the screen has to spare. What is laid out to fit the reference fits every
    // screen.
    Expand,
    // The reference resolution covers the screen: the canvas is cut along the side the screen
    // lacks.
    Shrink,
};
constexpr auto EnumNamesOf(ScreenMatchMode) {
    return Engine::EnumTable<ScreenMatchMode, 3>{
        "ScreenMatchMode",
        {{{ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
          {ScreenMatchMode::Expand, "Expand"},
          {ScreenMatchMode::Shrink, "Shrink"}}}};
}

// Scales a canvas with the screen: the user interface is laid out at a reference resolution and
// scaled to fit the screen's width (match 0), its height (match 1), or a blend between them. The
// blend is taken on a logarithmic scale so that halving one side and doubling the other cancel
// out at match 0.5. Expand and Shrink choose the fit from the screen's shape instead, each time
// the screen changes, so that a window resized or a phone turned keeps its layout.
class CanvasScaler : public ComponentOf<CanvasScaler> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("referenceResolution", _referenceResolution);
        v.Field("screenMatchMode", _screenMatchMode);
        v.Field("matchWidthOrHeight", _matchWidthOrHeight);
    }

    CanvasScaler() = default;

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // A side of 0 or less is taken as 1 pixel.
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode MatchMode() const { return _screenMatchMode; }
    void SetMatchMode(ScreenMatchMode mode);
    // Read in MatchWidthOrHeight mode only.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);

    float ScaleFactorFor(Vector2 screenSize) const;

private:
    void RefreshCanvas();

    Vector2 _referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
};

}  // namespace Engine::UI
