/*
 * Decides by text alone whether an address may be opened, and makes refused text printable for
 * messages. An empty result means accepted; otherwise the first failing check supplies the reason.
 */
#include "platform/device/OpenableAddress.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Engine {
namespace {

bool IsControl(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// Only `text` is folded to lower case, so `prefix` must already be lower case. The size check
// keeps std::equal within `text`.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return p == (t >= 'A' && t <= 'Z' ? static_cast<char>(t - 'A' + 'a') : t);
           });
}

}  // namespace

std::string WhyAddressIsNotOpenable(std::string_view address) {
    if (address.empty()) {
        return "it is empty";
    }
    if (address.front() == '-') {
        return "it starts with '-'";
    }
    if (std::any_of(address.begin(), address.end(), IsControl)) {
        return "it holds a control character";
    }
    constexpr std::array<std::string_view, 3> schemes{"http://", "https://", "mailto:"};
    for (std::string_view scheme : schemes) {
        if (StartsWithIgnoringCase(address, scheme)) {
            // "mailto:" alone has 7 characters and is refused; an eighth is enough to pass.
            return address.size() > scheme.size() ? "" : "nothing follows its scheme";
        }
    }
    return "only http://, https:// and mailto: addresses are opened";
}

std::string EscapeControlCharacters(std::string_view address) {
    std::string printable;
    printable.reserve(address.size());
    for (char c : address) {
        if (IsControl(c)) {
            // Backslash, 'x', two digits and the terminator: a newline becomes \x0a.
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02x",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            printable += escaped.data();
        } else {
            printable += c;
        }
    }
    return printable;
}

}  // namespace Engine
