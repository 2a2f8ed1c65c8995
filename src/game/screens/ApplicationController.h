#pragma once

#include <array>
#include <cstdint>

#include "base/windows/WindowsManager.h"
#include "game/screens/WindowType.h"
#include "platform/core/Component.h"

// Start-up: the frame rate, then the first window: the agreement on the first run, the fight on
// every later one. The windows of the run before a reload of the scene go first.
class ApplicationController : public Engine::ComponentOf<ApplicationController> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("frameRate", frameRate);
        v.Field("windowsManager", windowsManager);
    }

    // The scene's own manager, for the first start; after a reload, the one that survived it.
    template <class V>
    void Needs(V& v) {
        v.Set("windowsManager", windowsManager);
    }

    // The first window: the fight once the agreement was accepted, else the agreement.
    static constexpr std::array OpensWindows{ToId(WindowType::Game), ToId(WindowType::License)};

    std::int32_t frameRate = 60;
    Engine::Handle<BaseModule::Windows::WindowsManager> windowsManager;

protected:
    void Awake() override;
};
