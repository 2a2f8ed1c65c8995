#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Rect.h"

namespace Engine::UI {

class RectTransform;

// A scroll view: dragging on it moves its content along the allowed axes, and on release the
// content glides on with the drag's speed, slowing down (inertia). Movement is not limited to the
// content's edges; a pager or the caller decides where the content comes to rest.
//
// The content is expected under the viewport (usually its child); positions are converted
// through world space, so scaled canvases work. What lies below the scroll view is drawn only
// within its view, and so is a world object that stands on a rectangle of its content (see
// render/ScreenClip.h).
class ScrollRect : public ComponentOf<ScrollRect>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("content", content);
        v.Field("viewport", viewport);
        v.Field("horizontal", horizontal);
        v.Field("vertical", vertical);
        v.Field("inertia", inertia);
        v.Field("decelerationRate", decelerationRate);
        v.Field("onValueChanged", onValueChanged);
    }

    ScrollRect() = default;

    Handle<RectTransform> content;
    // The visible area; empty means this object's own rectangle.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    // The share of the glide speed left after one second.
    float decelerationRate = 0.135f;

    // Raised with the normalized position whenever the content is moved by the view.
    Event<ScrollRect, Vector2> onValueChanged;

    // Content speed in its parent's units per second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // Per axis, 0 when the content's start edge is at the view's start edge (left, bottom) and 1
    // when its end edge is at the view's end edge. Content no larger than the view reads 0 (or 1
    // once moved past the start) and cannot be positioned on that axis.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

    // The visible area: the viewport, or this object's own rectangle without one.
    const RectTransform* ViewRect() const;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;

private:
    Vector2 ScreenToContentParent(Vector2 screenPoint) const;
    UI::Rect ContentBoundsInView() const;
    void MoveContentTo(Vector2 anchoredPosition);

    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _previousPosition;
    Vector2 _velocity;
};

}  // namespace Engine::UI
