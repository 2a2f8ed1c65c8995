#pragma once

#include <string>

namespace BaseModule::Tools::UI {

// A float as captions show numbers, in the general number format of the device's language: at
// most 7 significant digits, no trailing zeros, the language's decimal separator ("33.33333" in
// English, "33,33333" in Russian), and an exponent only for very large or very small magnitudes.
// Seven digits rather than the shortest round-trip text, because a float product such as
// 0.29f * 100 lands a hair below 29 and must still read "29".
std::string GeneralNumberText(float value);

}  // namespace BaseModule::Tools::UI
