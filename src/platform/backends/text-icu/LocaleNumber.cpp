/*
 * Writes a number as a language does, in plain or scientific form, with an ICU formatter that
 * FormatFor keeps per thread, and returns nothing when ICU yields no usable one.
 */
#include "platform/text/LocaleNumber.h"

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>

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

// The pointer belongs to this thread's cache and holds only until a call on the same thread asks
// for another form. Null means that ICU failed or gave something other than a DecimalFormat.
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
    // Digits count from the first that is not zero: in English with three of them, 1234.5 becomes
    // 1230 and 0.012345 becomes 0.0123.
    decimal->setSignificantDigitsUsed(true);
    decimal->setMinimumSignificantDigits(1);
    decimal->setMaximumSignificantDigits(significantDigits);
    decimal->setGroupingUsed(false);
    if (scientific) {
        // An exponent of 7 is written +07.
        decimal->setExponentSignAlwaysShown(true);
        decimal->setMinimumExponentDigits(2);
    }
    // Reached only on success, so a failed request leaves the earlier formatter in place.
    cached = {name, significantDigits, scientific, std::move(format)};
    return cached.format.get();
}

}  // namespace

std::optional<std::string> LocaleNumberText(double value, int significantDigits, bool scientific,
                                            std::string_view language) {
    icu::NumberFormat* format = FormatFor(language, significantDigits, scientific);
    if (format == nullptr) {
        return std::nullopt;
    }
    icu::UnicodeString text;
    format->format(value, text);
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace Engine
