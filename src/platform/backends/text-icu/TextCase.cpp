/*
 * Converts UTF-8 text to upper or lower case by the rules of a language, with both public
 * functions going through MapCase, which hands back the text unchanged when the conversion cannot
 * be done.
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

namespace {

using CaseMapping = void (*)(const char*, std::uint32_t, icu::StringPiece, icu::ByteSink&,
                             icu::Edits*, UErrorCode&);

std::string MapCase(std::string_view text, std::string_view language, CaseMapping mapping,
                    const char* operation) {
    // ICU measures strings in 32-bit lengths.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        Log::Error(std::string(operation) + ": a text of " + std::to_string(text.size()) +
                   " bytes is too long to convert; it is kept as it is");
        return std::string(text);
    }
    const std::string locale(language);
    std::string mapped;
    // Only a first guess: the result may take more bytes than the text, and the string grows as
    // the sink appends to it.
    mapped.reserve(text.size());
    icu::StringByteSink<std::string> sink(&mapped);
    UErrorCode status = U_ZERO_ERROR;
    mapping(locale.c_str(), 0,
            icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())), sink, nullptr,
            status);
    if (U_FAILURE(status)) {
        Log::Error(std::string(operation) + ": ICU could not convert the text (" +
                   u_errorName(status) + "); it is kept as it is");
        // Returns the original, as mapped may hold only part of the result.
        return std::string(text);
    }
    return mapped;
}

}  // namespace

std::string ToUpper(std::string_view text, std::string_view language) {
    return MapCase(text, language, &icu::CaseMap::utf8ToUpper, "ToUpper");
}

std::string ToLower(std::string_view text, std::string_view language) {
    return MapCase(text, language, &icu::CaseMap::utf8ToLower, "ToLower");
}

}  // namespace Engine
