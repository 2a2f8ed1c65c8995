/*
 * Converts UTF-8 text to upper case through ICU, and on failure logs the error and returns the
 * text unchanged rather than a partial result.
 */
#include "platform/text/TextCase.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>
#include <unicode/utypes.h>

#include <cstdint>
#include <limits>

#include "platform/core/Log.h"

namespace Engine {

std::string ToUpper(std::string_view text, std::string_view language) {
    // ICU measures strings in 32-bit lengths.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        Log::Error("ToUpper: a text of " + std::to_string(text.size()) +
                   " bytes is too long to convert; it is kept as it is");
        return std::string(text);
    }
    // ICU takes the locale as a null-terminated string, which a string_view does not promise.
    const std::string locale(language);
    std::string upper;
    // Only a first guess: a mapping can lengthen the text, and the sink appends to the string,
    // which grows as needed.
    upper.reserve(text.size());
    icu::StringByteSink<std::string> sink(&upper);
    UErrorCode status = U_ZERO_ERROR;
    icu::CaseMap::utf8ToUpper(locale.c_str(), 0,
                              icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())),
                              sink, nullptr, status);
    if (U_FAILURE(status)) {
        Log::Error(std::string("ToUpper: ICU could not convert the text (") + u_errorName(status) +
                   "); it is kept as it is");
        return std::string(text);
    }
    return upper;
}

}  // namespace Engine
