#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

// Stands a world object on a layout rectangle of a screen canvas, as the main camera sees it: the
// object is kept, at its own distance from the camera, where the camera sees the rectangle's
// pivot, so that it slides with the rectangle (a page of a scroll view, say), and what it and its
// descendants draw is cut to the rectangle's area on the screen (see ScreenClip.h). The object's
// children keep their places about it; physics bodies among them follow the move, as bodies follow
// any object moved by code.
//
// It moves the object when it is enabled and after every frame's late steps that follow, so a
// rectangle moved by a late step of its own shows one frame late.
class RectAnchor : public ComponentOf<RectAnchor> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("rect", rect);
    }

    RectAnchor() = default;

    Handle<UI::RectTransform> rect;

    // Moves the object onto the rectangle now; nothing without a rectangle or a main camera.
    void Follow();

protected:
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }
};

}  // namespace Engine
