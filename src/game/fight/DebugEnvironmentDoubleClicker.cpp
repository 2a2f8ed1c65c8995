#include "game/fight/DebugEnvironmentDoubleClicker.h"

#include "platform/core/World.h"

void DebugEnvironmentDoubleClicker::Awake() {
    _debugEnvironmentToggle = GetWorld().FindAnyComponent<DebugEnvironmentToggle>();
}

void DebugEnvironmentDoubleClicker::OnPointerClick(Engine::UI::PointerEventData& /*eventData*/) {
    // The toggle is looked for once, at creation; without it there is nothing to count towards.
    if (!_debugEnvironmentToggle) {
        return;
    }
    ++_clickCount;
    if (_clickCount == ClicksPerSwitch) {
        _clickCount = 0;
        _debugEnvironmentToggle->ChangeEnvironment();
    }
}
