#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

namespace BaseModule::Tools::UI {

// Makes any element that catches pointer hits (a text, an image) clickable without turning it
// into a button: a click on its object raises onClick. Put it on the element's object or on one
// of its parents; the event system hands the click to the nearest.
class UIClickHandler : public Engine::ComponentOf<UIClickHandler>,
                       public Engine::UI::IPointerClickHandler {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("onClick", onClick);
    }

    // The toolkit's argument-less event under its own name; listeners may be added while the
    // scene is built or at run time.
    using PointerClickEvent = Engine::Event<UIClickHandler>;

    UIClickHandler() = default;

    PointerClickEvent onClick;

    // The click's data is not needed: a relay only says that it happened.
    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
};

}  // namespace BaseModule::Tools::UI
