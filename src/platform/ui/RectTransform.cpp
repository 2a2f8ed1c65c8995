/*
 * Computes an element's rectangle from its anchors, pivot and size, and keeps the Transform's
 * local x and y in step with it. The rectangle is not stored: Rect() asks for the parent's
 * rectangle, which is worked out the same way up the hierarchy. Setters for anchors, pivot and
 * size adopt an outside move first, then change the field, write the Transform and refresh the
 * children. Adopting after the change would measure the move against the new reference point.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace Engine::UI {

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
    if (Handle<RectTransform> existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    // A copy made by Instantiate carries the template's anchored position but a Transform that
    // was copied separately; lay it out from the layout values.
    WriteTransform();
}

// The point in the parent's space that the anchored position is measured from; the pivot picks the
// place between the two anchors. For a parent from x = -100 with width 200, anchors 0 and 1 and
// pivot 0.25 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference(const UI::Rect& parentRect) const {
    const Vector2 anchor = Lerp(_anchorMin, _anchorMax, _pivot);
    return parentRect.Min() + Vector2::Scale(parentRect.Size(), anchor);
}

bool RectTransform::TransformMovedElsewhere() const {
    // Before the first write there is nothing to compare with, so the stored layout values count.
    if (!_written) {
        return false;
    }
    const Vector3 local = Owner().GetTransform().LocalPosition();
    // A new parent counts as a move even when the local position is unchanged. z is not compared,
    // so a change of depth alone is no move.
    return Owner().ParentObject() != _writtenParent || XY(local) != _writtenLocal;
}

Vector2 RectTransform::AnchoredPosition() const {
    if (TransformMovedElsewhere()) {
        return XY(Owner().GetTransform().LocalPosition()) - AnchorReference(ParentRect());
    }
    return _anchoredPosition;
}

void RectTransform::AdoptTransform() {
    _anchoredPosition = AnchoredPosition();
}

void RectTransform::WriteTransform() {
    Transform& transform = Owner().GetTransform();
    const Vector2 local = AnchorReference(ParentRect()) + _anchoredPosition;
    // z is read back and kept, because the layout decides only x and y.
    const Vector3 current = transform.LocalPosition();
    transform.SetLocalPosition({local.x, local.y, current.z});
    _written = true;
    _writtenLocal = local;
    _writtenParent = Owner().ParentObject();
}

void RectTransform::RefreshChildren() {
    const SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        // The walk stops at a child without a RectTransform: elements below it see an empty parent
        // rectangle and so do not depend on this one.
        if (Handle<RectTransform> child = owner.ChildAt(i).GetComponent<RectTransform>()) {
            child->RefreshLayout();
        }
    }
}

void RectTransform::RefreshLayout() {
    AdoptTransform();
    WriteTransform();
    RefreshChildren();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, _anchorMax);
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(_anchorMin, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    AdoptTransform();
    _anchorMin = min;
    _anchorMax = max;
    WriteTransform();
    RefreshChildren();
}

void RectTransform::SetPivot(Vector2 value) {
    AdoptTransform();
    _pivot = value;
    WriteTransform();
    RefreshChildren();
}

// Nothing is adopted, since the new value replaces any outside move. The children need no refresh,
// because this element's size and pivot, and so its Rect(), stay the same.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    _anchoredPosition = value;
    WriteTransform();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    AdoptTransform();
    _sizeDelta = value;
    WriteTransform();
    RefreshChildren();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // With a parent 400 wide and anchors 0.25 and 0.75 the span is 200, so a size of 300 is stored
    // as a delta of 100. The other axis keeps its delta.
    const Vector2 spanned = Vector2::Scale(ParentRect().Size(), _anchorMax - _anchorMin);
    Vector2 delta = _sizeDelta;
    if (axis == Axis::Horizontal) {
        delta.x = size - spanned.x;
    } else {
        delta.y = size - spanned.y;
    }
    SetSizeDelta(delta);
}

UI::Rect RectTransform::ParentRect() const {
    const SceneObject* parent = Owner().ParentObject();
    if (parent == nullptr) {
        return {};
    }
    const Handle<RectTransform> parentRect = parent->GetComponent<RectTransform>();
    return parentRect ? parentRect->Rect() : UI::Rect{};
}

UI::Rect RectTransform::Rect() const {
    const Vector2 spanned = Vector2::Scale(ParentRect().Size(), _anchorMax - _anchorMin);
    const Vector2 size = spanned + _sizeDelta;
    // Puts the pivot at the origin: width 100 with pivot 0.25 runs from x = -25 to 75.
    const Vector2 min = -Vector2::Scale(size, _pivot);
    return {min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const UI::Rect r = Rect();
    const Transform& transform = Owner().GetTransform();
    return {transform.TransformPoint({r.x, r.y, 0.0f}),
            transform.TransformPoint({r.x, r.y + r.height, 0.0f}),
            transform.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            transform.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

Vector2 RectTransform::ScreenCenter() const {
    const Vector2 center = Rect().Center();
    return XY(Owner().GetTransform().TransformPoint({center.x, center.y, 0.0f}));
}

UI::Rect RectTransform::ScreenRect() const {
    const std::array<Vector3, 4> corners = WorldCorners();
    // Starting from a real corner keeps the origin from being drawn into the box.
    Vector2 min = XY(corners[0]);
    Vector2 max = min;
    for (const Vector3& corner : corners) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return UI::Rect::FromMinMax(min, max);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
    return XY(Owner().GetTransform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f}));
}

// Testing in local space follows a rotated element's true shape, where the ScreenRect() box would
// also take in points beside it.
bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return Rect().Contains(ScreenToLocal(screenPoint));
}

}  // namespace Engine::UI
