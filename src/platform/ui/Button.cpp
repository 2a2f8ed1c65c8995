#include "platform/ui/Button.h"

namespace Engine::UI {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    onClick.Raise();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) {
        return;
    }
    // What the click does may take the button away with its window.
    const Handle<Button> self(this);
    Press();
    if (self) {
        ReportActivation();
    }
}

}  // namespace Engine::UI
