#include "platform/text/NumberText.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/NumberChars.h"
#include "platform/text/LocaleNumber.h"

namespace Engine {

std::string FormatGeneralNumber(double value, int significantDigits, std::string_view language) {
    // A negative zero is still nothing: "-0" would only puzzle a reader.
    if (value == 0.0) {
        value = 0.0;
    }
    const double magnitude = std::fabs(value);
    // Decided on the value as it will be rounded, so that 9999999.6 at seven digits, which reads
    // 1E+07, is not written as 10000000.
    const double rounded =
        magnitude == 0.0 ? 0.0 : std::stod(GeneralText(magnitude, significantDigits));
    const bool scientific =
        !std::isfinite(value)
            ? false
            : rounded != 0.0 && (rounded >= std::pow(10.0, significantDigits) || rounded < 1e-5);
    if (auto text = LocaleNumberText(value, significantDigits, scientific, language)) {
        return *std::move(text);
    }
    Log::Error("FormatGeneralNumber: there is no number format for \"" + std::string(language) +
               "\"; the number is written in the neutral form");
    return GeneralText(value, significantDigits);
}

}  // namespace Engine
