/*
 * Keeps a root canvas's rectangle and scale fitted to the screen while it is enabled. OnEnable
 * registers the canvas, subscribes to size changes and lays it out; OnDisable undoes the first
 * two, so a size change while disabled is picked up by the Refresh of the next OnEnable.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/CanvasRegistry.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Engine::UI {

float Canvas::ScaleFactor() const {
    const Handle<CanvasScaler> scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(GetWorld().Service<Screen>().Size()) : 1.0f;
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = Owner().ParentObject();
    // The search starts above this object so that the canvas does not count itself.
    return parent == nullptr || !parent->GetComponentInParent<Canvas>();
}

void Canvas::Refresh() {
    RectTransform& rect = RectTransform::Of(Owner());
    if (!IsRootCanvas()) {
        rect.RefreshLayout();
        return;
    }
    const Vector2 screen = GetWorld().Service<Screen>().Size();
    const float scale = ScaleFactor();
    Transform& transform = Owner().GetTransform();
    transform.SetLocalScale({scale, scale, 1.0f});
    // Anchors at a point of an empty parent: the anchored position is the Transform position and
    // the size is sizeDelta alone. The layout writes below re-lay every descendant.
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(screen * 0.5f);
    // A 1920x1080 screen at scale 2 gives a 960x540 rectangle, which the Transform's scale brings
    // back to full size, centred at (960, 540). The scale must not be zero.
    rect.SetSizeDelta(screen / scale);
}

void Canvas::OnEnable() {
    GetWorld().Service<CanvasRegistry>().Add(*this);
    if (!_subscribed) {
        GetWorld().Service<Screen>().onSizeChanged.Subscribe<&Canvas::OnScreenSizeChanged>(this);
        _subscribed = true;
    }
    Refresh();
}

void Canvas::OnDisable() {
    GetWorld().Service<CanvasRegistry>().Remove(*this);
    if (_subscribed) {
        GetWorld().Service<Screen>().onSizeChanged.Unsubscribe<&Canvas::OnScreenSizeChanged>(this);
        _subscribed = false;
    }
}

}  // namespace Engine::UI
