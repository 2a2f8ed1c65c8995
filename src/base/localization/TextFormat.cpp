/*
 * Fills numbered placeholders in one left-to-right pass, giving up at the first malformed brace,
 * and joins argument texts for messages. Inserted values are not scanned again, so braces inside
 * them stay as they are.
 */
#include "base/localization/TextFormat.h"

namespace BaseModule::Localization {

std::optional<std::string> FormatText(std::string_view format,
                                      const std::vector<FormatArgument>& values) {
    std::string formatted;
    formatted.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        // Pairs are taken from the left: "{{{0}}}" with the value 7 gives "{", then the
        // placeholder, then "}", so "{7}".
        const bool doubled = at + 1 < format.size() && format[at + 1] == c;
        if (c == '}') {
            if (!doubled) {
                return std::nullopt;
            }
            formatted += '}';
            at += 2;
            continue;
        }
        if (c != '{') {
            formatted += c;
            ++at;
            continue;
        }
        if (doubled) {
            formatted += '{';
            at += 2;
            continue;
        }
        ++at;
        std::size_t index = 0;
        const std::size_t digitsStart = at;
        while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
            // With three values, "{12}" passes at 1 and fails at 12; with no values even "{0}"
            // fails here.
            index = index * 10 + static_cast<std::size_t>(format[at] - '0');
            // Past the number of values already: no need to read on, nor to risk overflow.
            if (index >= values.size()) {
                return std::nullopt;
            }
            ++at;
        }
        // No digit was read, as in "{}", "{ 0}" or a lone "{" at the end.
        if (at == digitsStart) {
            return std::nullopt;
        }
        while (at < format.size() && format[at] == ' ') {
            ++at;
        }
        // The end is tested first, so an unclosed "{0" fails without reading past the text.
        if (at == format.size() || format[at] != '}') {
            return std::nullopt;
        }
        ++at;
        formatted += values[index].Text();
    }
    return formatted;
}

std::string JoinArguments(const std::vector<FormatArgument>& values, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            joined += separator;
        }
        joined += values[i].Text();
    }
    return joined;
}

}  // namespace BaseModule::Localization
