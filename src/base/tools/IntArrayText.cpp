/*
 * Converts between integer lists and separated text. The decoder cuts at each separator and passes
 * every piece to a strict parser; the first bad piece discards the whole result.
 */
#include "base/tools/IntArrayText.h"

#include <charconv>

namespace BaseModule::Tools {
namespace {

constexpr char Separator = ' ';

std::optional<std::int32_t> ParsePiece(std::string_view piece) {
    // from_chars takes a minus but not a plus; a plus must still be followed by a digit, or "+-1"
    // would slip through as -1.
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        if (piece.empty() || piece.front() == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const char* end = piece.data() + piece.size();
    const auto [stop, error] = std::from_chars(piece.data(), end, value);
    // from_chars stops at the first non-digit without an error, so "12x" yields 12 and only the
    // stop position reveals the rest. An empty piece or 2147483648 sets the error instead.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string EncodeIntArray(std::span<const std::int32_t> values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += Separator;
        }
        text += std::to_string(values[i]);
    }
    return text;
}

std::optional<std::vector<std::int32_t>> DecodeIntArray(std::string_view text) {
    std::vector<std::int32_t> values;
    while (true) {
        const std::size_t separator = text.find(Separator);
        // For the last piece separator is npos, and substr then takes all that remains.
        const std::optional<std::int32_t> value = ParsePiece(text.substr(0, separator));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (separator == std::string_view::npos) {
            return values;
        }
        // After a trailing space nothing remains, so the next pass parses an empty piece and
        // fails.
        text.remove_prefix(separator + 1);
    }
}

}  // namespace BaseModule::Tools
