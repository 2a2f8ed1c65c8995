/*
 * Turns pointer drags into movement of the content and carries that movement on as a glide after
 * release. Drag, glide and SetNormalizedPosition all end in MoveContentTo, which holds locked axes
 * still and raises onValueChanged. Movement is worked out in the space of the content's parent,
 * normalized positions in the view's space. LateUpdate derives the glide's velocity from how far
 * the content moved since _previousPosition.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

namespace {

// Below this speed, in units per second, a glide is over.
constexpr float RestingSpeed = 1.0f;

}  // namespace

const RectTransform* ScrollRect::ViewRect() const {
    if (viewport) {
        return viewport.Get();
    }
    return GetComponent<RectTransform>().Get();
}

Vector2 ScrollRect::ScreenToContentParent(Vector2 screenPoint) const {
    const SceneObject* parent = content->Owner().ParentObject();
    if (parent == nullptr) {
        return screenPoint;
    }
    // The screen point is taken as a world point at z 0. Under a parent scaled by 2, a pointer
    // move of 10 becomes 5 units of content movement.
    const Vector3 local =
        parent->GetTransform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    return {local.x, local.y};
}

UI::Rect ScrollRect::ContentBoundsInView() const {
    const RectTransform* view = ViewRect();
    // The box starts inside out so that the first corner sets both ends. Content rotated against
    // the view gets the upright box around its corners.
    Vector2 min{INFINITY, INFINITY};
    Vector2 max{-INFINITY, -INFINITY};
    for (const Vector3& corner : content->WorldCorners()) {
        const Vector3 local = view->Owner().GetTransform().InverseTransformPoint(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    return UI::Rect::FromMinMax(min, max);
}

Vector2 ScrollRect::NormalizedPosition() const {
    const RectTransform* view = ViewRect();
    if (!content || view == nullptr) {
        return {};
    }
    const UI::Rect bounds = ContentBoundsInView();
    const UI::Rect visible = view->Rect();
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        const float hidden = contentSize - viewSize;
        if (hidden <= 0.0f) {
            return viewMin > contentMin ? 1.0f : 0.0f;
        }
        // A view from 0 to 100 over content from -50 to 250 hides 200, so this gives (0 + 50) /
        // 200 = 0.25.
        return (viewMin - contentMin) / hidden;
    };
    return {axis(visible.x, visible.width, bounds.x, bounds.width),
            axis(visible.y, visible.height, bounds.y, bounds.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const RectTransform* view = ViewRect();
    if (!content || view == nullptr) {
        return;
    }
    const UI::Rect bounds = ContentBoundsInView();
    const UI::Rect visible = view->Rect();
    Vector2 shiftInView;
    if (horizontal && bounds.width > visible.width) {
        // NormalizedPosition solved for the content's edge: 0.25 with 200 hidden puts that edge 50
        // before the view's.
        shiftInView.x = (visible.x - position.x * (bounds.width - visible.width)) - bounds.x;
    }
    if (vertical && bounds.height > visible.height) {
        shiftInView.y = (visible.y - position.y * (bounds.height - visible.height)) - bounds.y;
    }
    // The shift is measured in the view's space; the content moves in its parent's.
    const Transform& viewTransform = view->Owner().GetTransform();
    // Converting two points and subtracting them cancels the translations, leaving the
    // displacement alone.
    const Vector3 from = viewTransform.TransformPoint({});
    const Vector3 to = viewTransform.TransformPoint({shiftInView.x, shiftInView.y, 0});
    const Vector2 shift =
        ScreenToContentParent({to.x, to.y}) - ScreenToContentParent({from.x, from.y});
    MoveContentTo(content->AnchoredPosition() + shift);
}

void ScrollRect::MoveContentTo(Vector2 anchoredPosition) {
    const Vector2 current = content->AnchoredPosition();
    if (!horizontal) {
        anchoredPosition.x = current.x;
    }
    if (!vertical) {
        anchoredPosition.y = current.y;
    }
    // A drag along a locked axis ends here, without an event.
    if (anchoredPosition == current) {
        return;
    }
    content->SetAnchoredPosition(anchoredPosition);
    onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!content) {
        return;
    }
    _dragging = true;
    _velocity = {};
    _pointerStart = ScreenToContentParent(eventData.position);
    _contentStart = content->AnchoredPosition();
    // Without this, the first velocity sample could include movement from before the drag.
    _previousPosition = _contentStart;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !content) {
        return;
    }
    const Vector2 pointer = ScreenToContentParent(eventData.position);
    // Measured from where the drag began, not from the last event, so rounding errors do not add
    // up.
    MoveContentTo(_contentStart + (pointer - _pointerStart));
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!content) {
        return;
    }
    const float deltaTime = GetWorld().GetTime().deltaTime;
    // The velocity sample below divides by deltaTime; a frame without time leaves the glide
    // untouched.
    if (deltaTime <= 0.0f) {
        return;
    }
    const Vector2 position = content->AnchoredPosition();
    if (_dragging) {
        // Smoothed, so that one uneven frame at the end of a drag does not decide the glide.
        const Vector2 frameVelocity = (position - _previousPosition) / deltaTime;
        // A 0.02 s frame weighs 0.2 against the velocity so far; from 0.1 s on, the new sample
        // replaces it entirely.
        _velocity = Vector2::Lerp(_velocity, frameVelocity, std::min(deltaTime * 10.0f, 1.0f));
    } else if (_velocity != Vector2::Zero()) {
        if (!inertia) {
            _velocity = {};
        } else {
            // The power makes the slowdown independent of frame rate: two frames of 0.5 s slow the
            // glide as much as one of 1 s.
            _velocity = _velocity * std::pow(decelerationRate, deltaTime);
            if (_velocity.Magnitude() < RestingSpeed) {
                _velocity = {};
            }
            MoveContentTo(position + _velocity * deltaTime);
        }
    }
    // Read again because the glide may just have moved the content.
    _previousPosition = content->AnchoredPosition();
}

}  // namespace Engine::UI
