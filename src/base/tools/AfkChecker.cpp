/*
 * Update compares the time of the last press or touch with the current time and raises an event
 * only when the away flag flips.
 */
#include "base/tools/AfkChecker.h"

#include "platform/core/World.h"

namespace BaseModule::Tools {

void AfkChecker::Update() {
    Engine::World& world = GetWorld();
    const Engine::Input& input = world.GetInput();
    const float now = static_cast<float>(world.GetTime().time);
    if (input.GetMouseButton(0) || input.TouchCount() > 0) {
        _lastActionTime = now;
        if (_isAfk) {
            // Raised before the flag is cleared below.
            onUserAction.Raise();
        }
        _isAfk = false;
    } else if (now - _lastActionTime >= afkTimeout) {
        if (!_isAfk) {
            onUserAfk.Raise();
        }
        _isAfk = true;
    }
}

}  // namespace BaseModule::Tools
