#pragma once

#include "platform/core/Component.h"

namespace Engine::UI {

// The base of the controls a person operates (buttons, toggles). A control that is not
// interactable ignores the pointer, but its graphic still catches hits, so nothing below it is
// reached through it: a greyed-out button is still a solid button.
class Selectable : public ComponentBaseOf<Selectable> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("interactable", _interactable);
    }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, enabled, and on an object active in the hierarchy.
    bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }

protected:
    Selectable() = default;

private:
    bool _interactable = true;
};

}  // namespace Engine::UI
