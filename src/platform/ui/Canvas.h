#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace Engine::UI {

class RectTransform;

// The root of a user interface drawn over the screen (screen-space overlay). A root canvas (one
// without a canvas above it) covers the screen: its rectangle is the screen size divided by the
// scale factor, its Transform scales that back up and centres it, so that world space under it is
// screen pixels with the origin at the bottom left. Canvases are drawn, and take the pointer, in
// ascending sorting order; a canvas nested in another one is part of that one's drawing.
class Canvas : public ComponentOf<Canvas> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("sortingOrder", _sortingOrder);
    }

    Canvas() = default;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // From the CanvasScaler on the same object, 1 without one.
    float ScaleFactor() const;
    bool IsRootCanvas() const;
    // Lays the canvas out for the current screen size and scaler settings. Runs on its own when
    // the canvas is enabled and when the screen size changes; a scaler calls it when its settings
    // change.
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScreenSizeChanged() { Refresh(); }

    int _sortingOrder = 0;
    bool _subscribed = false;
};

}  // namespace Engine::UI
