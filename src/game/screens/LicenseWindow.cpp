/*
 * Wires the agreement screen's controls to their handlers on awake. The toggle's handler then
 * switches the play button on and off, and a press on play stores the acceptance and opens the
 * game window.
 */
#include "game/screens/LicenseWindow.h"

#include "base/extensions/Extensions.h"
#include "base/tools/Storage.h"
#include "base/windows/WindowsManager.h"
#include "game/screens/WindowType.h"
#include "platform/device/Application.h"

const std::string_view LicenseWindow::AgreementUrl = BOXING_AGREEMENT_URL;

void LicenseWindow::OnWindowAwake() {
    playButton->onClick.Subscribe<&LicenseWindow::PlayButtonOnClick>(this);
    licenseToggle->onValueChanged.Subscribe<&LicenseWindow::LicenseToggleOnChanged>(this);
    showLicenseAgreement->onClick.Subscribe<&LicenseWindow::OpenAgreement>(this);
    // The click handler is tested because it is optional; the three controls above are required by
    // Needs and are followed unchecked.
    if (playButtonClicks) {
        playButtonClicks->onClick.Subscribe<&LicenseWindow::PointAtConsent>(this);
    }
}

void LicenseWindow::Show(const std::any&) {}

void LicenseWindow::OpenAgreement() {
    Engine::Application::OpenURL(AgreementUrl);
}

void LicenseWindow::PointAtConsent() {
    // The button's own flag: a click that opened the fight has hidden this window meanwhile.
    if (!playButton->Interactable() && consentHint) {
        consentHint->Play();
    }
}

void LicenseWindow::LicenseToggleOnChanged(bool value) {
    playButton->SetInteractable(value);
    BaseModule::Extensions::Extensions::SetTextColor(*playButton,
                                                     value ? activeColor : inactiveColor);
}

void LicenseWindow::PlayButtonOnClick() {
    // Stored before the window changes, so the acceptance is already recorded when the game window
    // opens.
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    OpenWindow(ToId(WindowType::Game));
}
