/*
 * Reduces UTF-8 text to ASCII, hashes that and writes the digest in hexadecimal. The lead byte
 * gives a candidate length, the well-formedness check confirms it, and the two decide how far the
 * walk advances. Texts that differ only in their non-ASCII characters can therefore share a
 * digest.
 */
#include "base/tools/Md5Text.h"

#include <cstddef>
#include <cstdint>

#include "platform/web/Md5.h"

namespace BaseModule::Tools {
namespace {

// How many bytes the UTF-8 character that starts with `lead` takes, 0 when `lead` starts none.
std::size_t SequenceLength(unsigned char lead) {
    // C0 and C1 could only start overlong forms, F5 and above would pass U+10FFFF, and 80 to BF
    // are continuation bytes; they all fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// Whether text[at..at+length) is a well-formed UTF-8 character (no overlong form, no surrogate,
// nothing above U+10FFFF).
bool IsWellFormed(std::string_view text, std::size_t at, std::size_t length) {
    // Must come first: it guarantees that the second byte read below exists.
    if (length == 0 || at + length > text.size()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto second = static_cast<unsigned char>(text[at + 1]);
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Only the second byte's range depends on the lead: E0 A0 begins at U+0800, ED 9F ends below
    // the surrogates, F0 90 begins at U+10000 and F4 8F ends at U+10FFFF.
    if (lead == 0xE0) {
        low = 0xA0;
    } else if (lead == 0xED) {
        high = 0x9F;
    } else if (lead == 0xF0) {
        low = 0x90;
    } else if (lead == 0xF4) {
        high = 0x8F;
    }
    if (second < low || second > high) {
        return false;
    }
    for (std::size_t i = 2; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (next < 0x80 || next > 0xBF) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ToAsciiBytes(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            ascii += text[at];
            ++at;
            continue;
        }
        ascii += '?';
        const std::size_t length = SequenceLength(byte);
        // C3 A9 advances by two and gives one mark; a cut-off E2 82 at the end advances one byte
        // at a time and gives two.
        at += IsWellFormed(text, at, length) ? length : 1;
    }
    return ascii;
}

std::string Md5Hex(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    const Engine::Web::Md5Digest digest = Engine::Web::Md5(ToAsciiBytes(text));
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        hex += Hex[byte >> 4];
        hex += Hex[byte & 0x0F];
    }
    return hex;
}

}  // namespace BaseModule::Tools
