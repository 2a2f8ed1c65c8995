#pragma once

#include <string>

namespace Engine {

// Numbers as text, the same on every toolchain. The C locale's form whatever the process's
// locale: a point before the fraction, no grouping.

// The shortest text that reads back as exactly `value`: the fewest significant digits, and of
// those the nearest to the value; written without an exponent where that is no longer ("720",
// "0.1", "-0", "123456789012345683968") and with one where it is shorter ("1e+05", "1e-04",
// "5e-324"). Infinities and NaN are "inf", "-inf", "nan" and "-nan".
std::string ShortestText(double value);
// As above, but the shortest text that reads back as this float: 0.1f is "0.1".
std::string ShortestText(float value);

// The same texts found with printf and strtod alone, as ShortestText finds them where the
// standard library has no floating-point std::to_chars (an older libc++); a good deal slower.
std::string ShortestTextBySearch(double value);
std::string ShortestTextBySearch(float value);

// `value` to at most `significantDigits` significant digits (at least one), trailing zeros
// dropped, with an exponent only below 1e-4 or from 10^significantDigits on: printf's "%.*g".
std::string GeneralText(double value, int significantDigits);

}  // namespace Engine
