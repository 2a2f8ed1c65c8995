#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Rect.h"

namespace Engine::UI {

enum class Axis { Horizontal, Vertical };

// The layout rectangle of a user-interface element. The object's Transform still places it; this
// adds the rectangle, laid out against the parent's rectangle: anchors are fractions of the
// parent's rectangle (min and max; equal anchors pin a point, different ones stretch), the pivot
// is the fraction of the own rectangle that sits at the anchored position, and sizeDelta is the
// size beyond what the anchors span.
//
// The Transform's local x and y are kept at the pivot: a layout write moves the Transform, and a
// Transform moved directly (or reparented) is adopted as the new anchored position, so whichever
// was written last wins. A layout write here re-lays the descendants, whose anchors depend on it.
// When the component wakes, the layout places the Transform: a copy made by Instantiate keeps
// its anchored position and is laid out under its new parent.
class RectTransform : public ComponentOf<RectTransform> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("anchorMin", _anchorMin);
        v.Field("anchorMax", _anchorMax);
        v.Field("pivot", _pivot);
        v.Field("anchoredPosition", _anchoredPosition);
        v.Field("sizeDelta", _sizeDelta);
    }

    RectTransform() = default;

    // The object's RectTransform, added if it has none.
    static RectTransform& Of(SceneObject& object);

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // Makes the rectangle `size` wide (or high) without touching the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the object's own space: the pivot is the origin.
    UI::Rect Rect() const;
    // The parent's rectangle in the parent's space; an empty rectangle at the origin when the
    // parent has no layout rectangle (a root, such as a canvas).
    UI::Rect ParentRect() const;
    // Corners in world space, which for a screen overlay canvas is screen pixels: bottom left,
    // top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners() const;
    Vector2 ScreenCenter() const;
    // The box around the world corners: the area the rectangle covers on a screen canvas.
    UI::Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen point in this rectangle's space (pivot at the origin).
    Vector2 ScreenToLocal(Vector2 screenPoint) const;

    // Re-lays this element and its descendants after their parent's rectangle changed.
    void RefreshLayout();

protected:
    void Awake() override;

private:
    Vector2 AnchorReference(const UI::Rect& parentRect) const;
    bool TransformMovedElsewhere() const;
    void AdoptTransform();
    void WriteTransform();
    void RefreshChildren();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};

    // What the layout last wrote into the Transform, to tell a direct move apart from our own.
    bool _written = false;
    Vector2 _writtenLocal;
    const SceneObject* _writtenParent = nullptr;
};

}  // namespace Engine::UI
