#pragma once

#include <array>
#include <string_view>

#include "base/tools/ui/UIClickHandler.h"
#include "base/windows/Window.h"
#include "game/screens/AttentionPulse.h"
#include "game/screens/WindowType.h"
#include "platform/core/SceneNeeds.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"

// The user agreement, accepted once: a link to the agreement page, a consent toggle, and a play
// button that the toggle enables. Play stores the acceptance and goes on to the fight.
class LicenseWindow : public Engine::ComponentOf<LicenseWindow, BaseModule::Windows::Window> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("playButton", playButton);
        v.Field("licenseToggle", licenseToggle);
        v.Field("showLicenseAgreement", showLicenseAgreement);
        v.Field("activeColor", activeColor);
        v.Field("inactiveColor", inactiveColor);
        v.Field("playButtonClicks", playButtonClicks);
        v.Field("consentHint", consentHint);
    }

    template <class V>
    void Needs(V& v) {
        v.InScene(Engine::Present<Engine::UI::EventSystem>{});
        v.Set("playButton", playButton);
        v.Set("licenseToggle", licenseToggle);
        v.Set("showLicenseAgreement", showLicenseAgreement);
    }

    // The window its play button opens.
    static constexpr std::array OpensWindows{ToId(WindowType::Game)};

    // Set by the build (BOXING_AGREEMENT_URL), so that the address is not buried in the code.
    static const std::string_view AgreementUrl;

    Engine::Handle<Engine::UI::Button> playButton;
    Engine::Handle<Engine::UI::Toggle> licenseToggle;
    Engine::Handle<BaseModule::Tools::UI::UIClickHandler> showLicenseAgreement;
    Engine::Color activeColor = Engine::Color::White();
    Engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
    // Clicks on the play button whether or not it can be used, and the pulse that a click on it
    // before the toggle is on plays on the tick box, so that a press on a greyed play is not met
    // with nothing. Both may be absent.
    Engine::Handle<BaseModule::Tools::UI::UIClickHandler> playButtonClicks;
    Engine::Handle<AttentionPulse> consentHint;

    void Show(const std::any& parameters) override;
    void PlayButtonOnClick();
    void LicenseToggleOnChanged(bool value);

protected:
    void OnWindowAwake() override;

private:
    void OpenAgreement();
    void PointAtConsent();
};
