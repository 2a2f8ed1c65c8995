/*
 * Turns the platform's language code into a SystemLanguage and back; text that does not parse
 * returns false before the platform's override is touched.
 */
#include "base/localization/DeviceLanguage.h"

#include "platform/device/Application.h"

namespace BaseModule::Localization {

SystemLanguage DeviceLanguage() {
    return LanguageOfCode(Engine::Application::SystemLanguage());
}

bool OverrideDeviceLanguage(std::string_view text) {
    SystemLanguage language = SystemLanguage::Unknown;
    if (!TryParseLanguage(text, language)) {
        return false;
    }
    return Engine::Application::SetSystemLanguageOverride(LanguageCode(language));
}

}  // namespace BaseModule::Localization
