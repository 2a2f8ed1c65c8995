/*
 * Asks the event system about the pointer without an id first, then about each current touch, and
 * stops at the first hit.
 */
#include "base/tools/InputUtils.h"

#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace BaseModule::Tools {

bool InputUtils::IsPointerUnderUI(Engine::World& world) {
    const Engine::Handle<Engine::UI::EventSystem> eventSystem =
        Engine::UI::EventSystem::Current(world);
    if (!eventSystem) {
        return false;
    }
    if (eventSystem->IsPointerOverGameObject()) {
        return true;
    }
    const Engine::Input& input = world.GetInput();
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
        // The touch is named by its finger id, not by its index in the list.
        if (eventSystem->IsPointerOverGameObject(input.GetTouch(i).fingerId)) {
            return true;
        }
    }
    return false;
}

}  // namespace BaseModule::Tools
