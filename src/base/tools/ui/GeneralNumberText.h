#pragma once

#include <string>

namespace BaseModule::Tools::UI {

// A float as captions show numbers: at most 7 significant digits, no trailing zeros, '.' as the
// decimal point whatever the machine's locale, and an exponent only for very large or very small
// magnitudes (80, 33.33333, 0.5, 1e+07). Seven digits rather than the shortest round-trip text,
// because a float product such as 0.29f * 100 lands a hair below 29 and must still read "29".
std::string GeneralNumberText(float value);

}  // namespace BaseModule::Tools::UI
