/*
 * Turns text into one quoted, printable line for messages. Quoted walks the bytes, escaping
 * controls, quotes and backslashes, and asks SequenceLength whether a byte from 0x80 up starts a
 * valid UTF-8 character, which is copied whole. The limit counts input bytes, so escapes can make
 * the result longer.
 */
#include "platform/core/QuotedText.h"

namespace Engine {
namespace {

constexpr char Hex[] = "0123456789abcdef";

void AppendHexEscape(std::string& out, const char* prefix, unsigned value, int digits) {
    out += prefix;
    // Highest digit first, zeros kept: value 0x1b with 2 digits shifts by 4, then 0, giving "1b".
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += Hex[(value >> shift) & 0x0f];
    }
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when there is none
// (a stray continuation byte, a cut or overlong sequence, a surrogate).
std::size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned codePoint = 0;
    // c0 and c1 could only start overlong forms, and f5 upwards would pass 0x10ffff, so no branch
    // takes them.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        codePoint = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        codePoint = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xc0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3fu);
    }
    // Indexed by length: e0 80 80 decodes to 0, below the 0x800 that three bytes need, so it is
    // refused as overlong.
    const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string Quoted(std::string_view text, std::size_t maxBytes) {
    std::string out = "'";
    std::size_t i = 0;
    while (i < text.size() && i < maxBytes) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\\' || byte == '\'') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20 || byte == 0x7f) {
            AppendHexEscape(out, "\\x", byte, 2);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else {
            const std::size_t length = SequenceLength(text.substr(i));
            if (length == 0) {
                AppendHexEscape(out, "\\x", byte, 2);
            } else if (length == 2 && byte == 0xc2 &&
                       static_cast<unsigned char>(text[i + 1]) < 0xa0) {
                // U+0080 to U+009F: the C1 controls, which terminals also obey.
                AppendHexEscape(out, "\\u", static_cast<unsigned char>(text[i + 1]), 4);
            } else if (i + length > maxBytes) {
                // A character that would cross the limit is left out whole; i stays short of the
                // end, so the size note below is added.
                break;
            } else {
                out.append(text.substr(i, length));
            }
            i += length == 0 ? 1 : length;
            continue;
        }
        ++i;
    }
    out += "'";
    if (i < text.size()) {
        out += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return out;
}

std::string QuotedPath(const std::filesystem::path& path) {
    constexpr std::size_t LongestPathBytes = 4096;
    return Quoted(path.native(), LongestPathBytes);
}

}  // namespace Engine
