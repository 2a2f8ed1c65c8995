#include "platform/ui/Button.h"

namespace Engine::UI {

void Button::Press() {
    if (!IsInteractable()) {
        return;
    }
    onClick.Raise();
}

void Button::OnPointerClick(PointerEventData& /*eventData*/) {
    Press();
}

}  // namespace Engine::UI
