/*
 * Builds the body text of a form POST byte by byte. Names and values go through the same encoder,
 * so an "&" or "=" inside either cannot be taken for a separator.
 */
#include "platform/web/FormEncoding.h"

namespace Engine::Web {
namespace {

bool StaysAsItIs(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '*' || byte == '-' || byte == '.' || byte == '_';
}

}  // namespace

std::string EncodeFormComponent(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that a byte above 0x7F shifts to an index from 8 to 15 and not to a
        // negative one.
        const auto byte = static_cast<unsigned char>(c);
        if (StaysAsItIs(byte)) {
            encoded += c;
        } else if (byte == ' ') {
            encoded += '+';
        } else {
            // The high four bits come first: 0xE9 gives Hex[14] and Hex[9], so "%E9".
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string EncodeForm(const FormFields& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty()) {
            body += '&';
        }
        body += EncodeFormComponent(name);
        body += '=';
        body += EncodeFormComponent(value);
    }
    return body;
}

}  // namespace Engine::Web
