#include "platform/core/NumberChars.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace Engine {
namespace {

// printf and strtod take their decimal point from the thread's locale; ours is always a point.
class CNumericLocale {
public:
    CNumericLocale() : _previous(uselocale(Locale())) {}
    ~CNumericLocale() { uselocale(_previous); }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    static locale_t Locale() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        return c;
    }
    locale_t _previous;
};

// A positive decimal of `count` significant digits: digits * 10^(exponent - count + 1).
struct Decimal {
    std::uint64_t digits = 0;
    int count = 0;
    int exponent = 0;
};

std::uint64_t PowerOfTen(int n) {
    std::uint64_t power = 1;
    while (n-- > 0) {
        power *= 10;
    }
    return power;
}

std::string DigitsOf(const Decimal& decimal) {
    std::string digits = std::to_string(decimal.digits);
    return std::string(static_cast<std::size_t>(decimal.count) - digits.size(), '0') + digits;
}

std::string ExponentText(int exponent) {
    const int magnitude = std::abs(exponent);
    return std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
           std::to_string(magnitude);
}

std::string Scientific(const Decimal& decimal) {
    const std::string digits = DigitsOf(decimal);
    std::string text(1, digits[0]);
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    return text + ExponentText(decimal.exponent);
}

// The decimal of `count` significant digits nearest to `magnitude`, ties to even, as printf
// rounds it.
Decimal Nearest(double magnitude, int count) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
    Decimal decimal;
    decimal.count = count;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (*c >= '0' && *c <= '9') {
            decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(*c - '0');
        }
    }
    decimal.exponent = std::atoi(c + 1);
    return decimal;
}

// The decimal of as many digits one place of the last digit up or down from `decimal`.
Decimal Step(Decimal decimal, int direction) {
    const std::uint64_t lowest = PowerOfTen(decimal.count - 1);
    if (direction > 0) {
        if (++decimal.digits == lowest * 10) {
            decimal.digits = lowest;
            ++decimal.exponent;
        }
    } else if (decimal.digits-- == lowest) {
        // Below a power of ten the places are ten times finer: 1.00e6 steps down to 9.99e5.
        decimal.digits = lowest * 10 - 1;
        --decimal.exponent;
    }
    return decimal;
}

template <class Real>
Real Read(const Decimal& decimal) {
    const std::string text = Scientific(decimal);
    if constexpr (std::is_same_v<Real, float>) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

// A decimal of `count` digits that reads back as `magnitude`, the nearest if there are two, or
// none. The nearest decimal of that length may read back as the neighbouring value while one on
// the other side does not: next to a power of two the values below lie twice as close.
template <class Real>
bool ReadsBack(Real magnitude, int count, Decimal& found) {
    const Decimal nearest = Nearest(static_cast<double>(magnitude), count);
    const Real read = Read<Real>(nearest);
    if (read == magnitude) {
        found = nearest;
        return true;
    }
    const Decimal other = Step(nearest, read > magnitude ? -1 : 1);
    if (Read<Real>(other) == magnitude) {
        found = other;
        return true;
    }
    return false;
}

// Any decimal that reads back with n digits does with n + 1 too, so the fewest is searched by
// halves.
template <class Real>
Decimal Shortest(Real magnitude) {
    constexpr int most = std::is_same_v<Real, float> ? 9 : 17;
    Decimal best;
    ReadsBack(magnitude, most, best);
    int low = 1;
    int high = most;
    while (low < high) {
        const int middle = (low + high) / 2;
        Decimal found;
        if (ReadsBack(magnitude, middle, found)) {
            best = found;
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return best;
}

int FixedLength(const Decimal& decimal) {
    if (decimal.exponent < 0) {
        return 1 - decimal.exponent + decimal.count;  // "0.00ddd"
    }
    if (decimal.exponent >= decimal.count - 1) {
        return decimal.exponent + 1;  // "ddd00"
    }
    return decimal.count + 1;  // "dd.d"
}

int ScientificLength(const Decimal& decimal) {
    return decimal.count + (decimal.count > 1 ? 1 : 0) +
           (std::abs(decimal.exponent) >= 100 ? 5 : 4);
}

std::string Fixed(double magnitude, const Decimal& decimal) {
    if (decimal.exponent >= decimal.count - 1) {
        // A whole number is written as the value is, every digit of it, as %.0f does: past 2^53
        // its shortest digits padded with zeros would name another number.
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", magnitude);
        return text;
    }
    const std::string digits = DigitsOf(decimal);
    if (decimal.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + digits;
    }
    const auto point = static_cast<std::size_t>(decimal.exponent + 1);
    return digits.substr(0, point) + "." + digits.substr(point);
}

template <class Real>
std::string SearchedShortest(Real value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return sign + "nan";
    }
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0) {
        return sign + "0";
    }
    const CNumericLocale locale;
    const Real magnitude = std::fabs(value);
    const Decimal decimal = Shortest(magnitude);
    // Of the two forms the shorter, and without the exponent when they are as long.
    return sign + (FixedLength(decimal) <= ScientificLength(decimal)
                       ? Fixed(static_cast<double>(magnitude), decimal)
                       : Scientific(decimal));
}

template <class Real>
std::string StandardShortest(Real value) {
#if defined(__cpp_lib_to_chars)
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
#else
    return SearchedShortest(value);
#endif
}

}  // namespace

std::string ShortestText(double value) {
    return StandardShortest(value);
}

std::string ShortestText(float value) {
    return StandardShortest(value);
}

std::string ShortestTextBySearch(double value) {
    return SearchedShortest(value);
}

std::string ShortestTextBySearch(float value) {
    return SearchedShortest(value);
}

std::string GeneralText(double value, int significantDigits) {
    const CNumericLocale locale;
    char text[400];
    std::snprintf(text, sizeof text, "%.*g", significantDigits < 1 ? 1 : significantDigits, value);
    return text;
}

}  // namespace Engine
