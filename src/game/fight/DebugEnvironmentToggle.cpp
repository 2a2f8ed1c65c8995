/*
 * Flips the active flag of two scene objects independently, so a missing one costs a warning and
 * the other still flips.
 */
#include "game/fight/DebugEnvironmentToggle.h"

#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace {

// `field` only names the handle in the warning.
void Invert(const Engine::Handle<Engine::SceneObject>& environment, const std::string& owner,
            std::string_view field) {
    if (!environment) {
        Engine::Log::Warning("DebugEnvironmentToggle \"" + owner + "\": " + std::string(field) +
                             " is not set");
        return;
    }
    environment->SetActive(!environment->ActiveSelf());
}

}  // namespace

void DebugEnvironmentToggle::ChangeEnvironment() {
    Invert(darkEnvironment, Name(), "darkEnvironment");
    Invert(lightEnvironment, Name(), "lightEnvironment");
}
