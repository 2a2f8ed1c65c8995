#pragma once

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"

namespace Engine::UI {

// One pointer (the mouse, or one finger) as the event system tracks it from press to release.
// Handlers receive it by reference; positions are in screen pixels, origin at the bottom left.
struct PointerEventData {
    static constexpr int MousePointerId = -1;

    // MousePointerId for the mouse; a finger's touch fingerId otherwise.
    int pointerId = MousePointerId;
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;

    // The object whose graphic is under the pointer now, and the one it went down on.
    Handle<SceneObject> pointerCurrentRaycast;
    Handle<SceneObject> pointerPressRaycast;
    // The objects that took the down, will take the click, and take the drag: each the nearest
    // one, from the pressed object up its parents, with a handler of that kind.
    Handle<SceneObject> pointerPress;
    Handle<SceneObject> pointerClick;
    Handle<SceneObject> pointerDrag;
    // Cleared when a drag begins: a finger that swiped across a button has not clicked it.
    bool eligibleForClick = false;
    bool dragging = false;
};

}  // namespace Engine::UI
