#pragma once

#include <string>
#include <string_view>

namespace Engine {

// `value` in the general number format of the locale of `language` (a language code such as "ru"
// or "de"; empty for the neutral one): at most `significantDigits` significant digits, no
// trailing zeros, no grouping, the locale's own decimal separator, minus sign and digits
// ("33.33333" in English, "33,33333" in Russian). Magnitudes of 10^significantDigits and more, or
// below 10^-5, are written with an exponent ("1E+07").
std::string FormatGeneralNumber(double value, int significantDigits, std::string_view language);

}  // namespace Engine
