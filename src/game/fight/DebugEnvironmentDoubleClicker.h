#pragma once

#include <cstdint>

#include "game/fight/DebugEnvironmentToggle.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

// Lets a developer switch the surroundings with two clicks on the element it sits on. There is
// no time limit between the clicks: every second click switches.
class DebugEnvironmentDoubleClicker : public Engine::ComponentOf<DebugEnvironmentDoubleClicker>,
                                      public Engine::UI::IPointerClickHandler {
public:
    DebugEnvironmentDoubleClicker() = default;

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    static constexpr std::int32_t ClicksPerSwitch = 2;

    // May be absent: a build without the debug surroundings simply ignores the clicks.
    Engine::Handle<DebugEnvironmentToggle> _debugEnvironmentToggle;
    std::int32_t _clickCount = 0;
};
