#pragma once

#include "base/windows/Window.h"
#include "platform/core/SceneNeeds.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"

// The player's settings, a pop-up over the fight: sound and vibration on or off, each kept in the
// preferences the moment it is switched. Closed by its own button (the window's back button) and
// by the back key.
class SettingsWindow : public Engine::ComponentOf<SettingsWindow, BaseModule::Windows::Window> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("soundToggle", soundToggle);
        v.Field("vibroToggle", vibroToggle);
    }
    template <class V>
    void Needs(V& v) {
        v.InScene(Engine::Present<Engine::UI::EventSystem>{});
        v.Set("soundToggle", soundToggle);
        v.Set("vibroToggle", vibroToggle);
    }

    Engine::Handle<Engine::UI::Toggle> soundToggle;
    Engine::Handle<Engine::UI::Toggle> vibroToggle;

protected:
    void OnWindowAwake() override;
    void OnWindowDestroy() override;

private:
    void OnSoundToggled(bool value);
    void OnVibroToggled(bool value);
};
