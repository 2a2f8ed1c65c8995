/*
 * Shows the stored sound and vibration settings on two toggles and writes each change straight
 * back to Storage.
 */
#include "game/screens/SettingsWindow.h"

#include "base/tools/Storage.h"

using BaseModule::Tools::Storage;

void SettingsWindow::OnWindowAwake() {
    // Set without notifying, so filling in the stored value never looks like a switch by the
    // player.
    soundToggle->SetIsOnWithoutNotify(Storage::SoundsEnabled());
    vibroToggle->SetIsOnWithoutNotify(Storage::VibroEnabled());
    soundToggle->onValueChanged.Subscribe<&SettingsWindow::OnSoundToggled>(this);
    vibroToggle->onValueChanged.Subscribe<&SettingsWindow::OnVibroToggled>(this);
}

void SettingsWindow::OnWindowDestroy() {
    // A toggle may already be gone by now.
    if (soundToggle) {
        soundToggle->onValueChanged.Unsubscribe<&SettingsWindow::OnSoundToggled>(this);
    }
    if (vibroToggle) {
        vibroToggle->onValueChanged.Unsubscribe<&SettingsWindow::OnVibroToggled>(this);
    }
}

void SettingsWindow::OnSoundToggled(bool value) {
    Storage::SetSoundsEnabled(value);
}

void SettingsWindow::OnVibroToggled(bool value) {
    Storage::SetVibroEnabled(value);
}
