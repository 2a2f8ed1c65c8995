#pragma once

#include "platform/core/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

// A control that raises onClick when a person clicks it (down and up on it) while it is
// interactable. It draws nothing itself: put a Graphic (an Image) on the same object or a child
// to give it an area that catches the pointer.
class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("onClick", onClick);
    }

    Button() = default;

    Event<Button> onClick;

    // What a click does: raises onClick if the button is interactable and active. A click also
    // reports the press to the world's ControlActivations; a call from code does not.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine::UI
