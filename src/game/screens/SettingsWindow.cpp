#include "game/screens/SettingsWindow.h"

#include "base/tools/Storage.h"
#include "game/fight/FightSound.h"

using BaseModule::Tools::Storage;

void SettingsWindow::OnWindowAwake() {
    soundToggle->SetIsOnWithoutNotify(Storage::SoundsEnabled());
    vibroToggle->SetIsOnWithoutNotify(Storage::VibroEnabled());
    soundToggle->onValueChanged.Subscribe<&SettingsWindow::OnSoundToggled>(this);
    vibroToggle->onValueChanged.Subscribe<&SettingsWindow::OnVibroToggled>(this);
}

void SettingsWindow::OnWindowDestroy() {
    if (soundToggle) {
        soundToggle->onValueChanged.Unsubscribe<&SettingsWindow::OnSoundToggled>(this);
    }
    if (vibroToggle) {
        vibroToggle->onValueChanged.Unsubscribe<&SettingsWindow::OnVibroToggled>(this);
    }
}

void SettingsWindow::OnSoundToggled(bool value) {
    Storage::SetSoundsEnabled(value);
    // Switched on, the tap is the first sound heard again; switched off, it is already silent.
    PlayFightSound(GetWorld(), FightSound::Tap);
}

void SettingsWindow::OnVibroToggled(bool value) {
    PlayFightSound(GetWorld(), FightSound::Tap);
    Storage::SetVibroEnabled(value);
}

void SettingsWindow::OnBackButtonPressed() {
    PlayFightSound(GetWorld(), FightSound::Tap);
    Window::OnBackButtonPressed();
}
