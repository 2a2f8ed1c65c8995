/*
 * Passes each pointer click on to onClick's listeners, without its data.
 */
#include "base/tools/ui/UIClickHandler.h"

namespace BaseModule::Tools::UI {

void UIClickHandler::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) {
    onClick.Raise();
}

}  // namespace BaseModule::Tools::UI
