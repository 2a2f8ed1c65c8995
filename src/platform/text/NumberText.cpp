#include "platform/text/NumberText.h"

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/NumberChars.h"

namespace Engine {
namespace {

// Building a formatter loads locale data, so the last one made is kept: a caption asks for the
// same language and form every frame of a smooth move.
struct CachedFormat {
    std::string language;
    int significantDigits = 0;
    bool scientific = false;
    std::unique_ptr<icu::NumberFormat> format;
};

icu::NumberFormat* FormatFor(std::string_view language, int significantDigits, bool scientific) {
    thread_local CachedFormat cached;
    if (cached.format && cached.language == language &&
        cached.significantDigits == significantDigits && cached.scientific == scientific) {
        return cached.format.get();
    }
    const std::string name(language);
    const icu::Locale locale(name.c_str());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        scientific ? icu::NumberFormat::createScientificInstance(locale, status)
                   : icu::NumberFormat::createInstance(locale, status));
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
    if (U_FAILURE(status) || decimal == nullptr) {
        return nullptr;
    }
    decimal->setSignificantDigitsUsed(true);
    decimal->setMinimumSignificantDigits(1);
    decimal->setMaximumSignificantDigits(significantDigits);
    decimal->setGroupingUsed(false);
    if (scientific) {
        decimal->setExponentSignAlwaysShown(true);
        decimal->setMinimumExponentDigits(2);
    }
    cached = {name, significantDigits, scientific, std::move(format)};
    return cached.format.get();
}

}  // namespace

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
    icu::NumberFormat* format = FormatFor(language, significantDigits, scientific);
    if (format == nullptr) {
        Log::Error("FormatGeneralNumber: ICU has no number format for \"" + std::string(language) +
                   "\"; the number is written in the neutral form");
        return GeneralText(value, significantDigits);
    }
    icu::UnicodeString text;
    format->format(value, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace Engine
