#pragma once

#include <string_view>

#include "base/localization/SystemLanguage.h"

namespace BaseModule::Localization {

// The device's language as the enumeration has it: the system locale's language, or the override
// set below; Unknown when neither names a language of the enumeration.
SystemLanguage DeviceLanguage();

// For the host's --lang option: takes what TryParseLanguage takes and makes the device report that
// language from now on. False, changing nothing, for text that names no language.
bool OverrideDeviceLanguage(std::string_view text);

}  // namespace BaseModule::Localization
