#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Engine::UI {

// Scales a canvas with the screen: the user interface is laid out at a reference resolution and
// scaled to fit the screen's width (match 0), its height (match 1), or a blend between them. The
// blend is taken on a logarithmic scale so that halving one side and doubling the other cancel
// out at match 0.5.
class CanvasScaler : public ComponentOf<CanvasScaler> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("referenceResolution", _referenceResolution);
        v.Field("matchWidthOrHeight", _matchWidthOrHeight);
    }

    CanvasScaler() = default;

    Vector2 ReferenceResolution() const { return _referenceResolution; }
    // A side of 0 or less is taken as 1 pixel.
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);

    float ScaleFactorFor(Vector2 screenSize) const;

private:
    void RefreshCanvas();

    Vector2 _referenceResolution{720.0f, 1280.0f};
    float _matchWidthOrHeight = 0.0f;
};

}  // namespace Engine::UI
