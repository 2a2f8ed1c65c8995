#pragma once

#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector2.h"

namespace Engine::UI {

// One pointer (the mouse, or one finger) as the event system tracks it from press to release.
// Handlers receive it by reference; positions are in screen pixels, origin at the bottom left.
struct PointerEventData {
    // The mouse is MousePointerId; a finger is its touch fingerId.
    int pointerId = MousePointerId;
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;

    // What the press went down on (the object hit) and the handlers that took it, so that a
    // release elsewhere can still be told to the element that was pressed.
    Handle<SceneObject> pointerCurrentRaycast;
    Handle<SceneObject> pointerPressRaycast;
    Handle<SceneObject> pointerPress;
    Handle<SceneObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;

    static constexpr int MousePointerId = -1;
};

}  // namespace Engine::UI
