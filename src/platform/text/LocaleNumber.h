#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The text backend's half of FormatGeneralNumber (cmake/Backends.cmake): `value` in the locale of
// `language` with at most `significantDigits` significant digits, no grouping, and, when
// `scientific`, an exponent with its sign and at least two digits ("1E+07"). Nothing when the
// backend has no number format for the language.
std::optional<std::string> LocaleNumberText(double value, int significantDigits, bool scientific,
                                            std::string_view language);

}  // namespace Engine
