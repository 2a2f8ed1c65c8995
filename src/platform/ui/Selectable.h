#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Engine::UI {

// The base of the controls a person operates (buttons, toggles). A control that is not
// interactable ignores the pointer, but its graphic still catches hits, so nothing below it is
// reached through it: a greyed-out button is still a solid button.
//
// A control shows its state on every graphic on its object and below it, as a tint laid over
// their colours in the drawing (Graphic::StateTint): pressedColor while a pointer holds it (and
// would click it if let go there), disabledColor while it is not interactable, none otherwise.
// The state is looked at after the frame's steps, so a press shows in the frame it happened.
class Selectable : public ComponentBaseOf<Selectable> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("interactable", _interactable);
        v.Field("pressedColor", pressedColor);
        v.Field("disabledColor", disabledColor);
    }

    Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
    // White by default: a control that a screen hides by switching it off needs no grey.
    Color disabledColor = Color::White();

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, enabled, and on an object active in the hierarchy.
    bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }
    // Whether a pointer holds the control now, as it shows.
    bool IsPressed() const;

protected:
    Selectable() = default;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Tells the world's ControlActivations that a person's press on this control has done its
    // work.
    void ReportActivation();

private:
    void ShowState();
    void ShowTint(Color tint);

    bool _interactable = true;
    Color _tintShown = Color::White();
};

}  // namespace Engine::UI
