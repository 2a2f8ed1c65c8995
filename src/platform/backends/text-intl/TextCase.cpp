#include "platform/text/TextCase.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace Engine {
namespace {

// The JavaScript host's own case mapping: the full Unicode mappings, and the language's rules
// where it has any. A language tag the host does not take maps by the default rules, as a locale
// without rules of its own does. The result is UTF-8 in memory the caller frees.
// The body is JavaScript, which clang-format would respace into other operators.
// clang-format off
EM_JS(char*, boxing_map_case, (const char* text, int length, const char* language, int upper), {
    const source = UTF8ToString(text, length);
    const tag = UTF8ToString(language).replace(/_/g, "-");
    let mapped = upper ? source.toUpperCase() : source.toLowerCase();
    if (tag !== "") {
        try {
            mapped = upper ? source.toLocaleUpperCase(tag) : source.toLocaleLowerCase(tag);
        } catch (error) {
        }
    }
    const size = lengthBytesUTF8(mapped) + 1;
    const result = _malloc(size);
    stringToUTF8(mapped, result, size);
    return result;
});
// clang-format on

// The length of the well-formed UTF-8 sequence at the start of `text` (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 where there is none. A zero byte counts as none: the
// host reads texts up to one.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead == 0) {
        return 0;
    }
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string MapRun(std::string_view run, const std::string& language, bool upper) {
    const std::unique_ptr<char, decltype(&std::free)> mapped(
        boxing_map_case(run.data(), static_cast<int>(run.size()), language.c_str(), upper ? 1 : 0),
        &std::free);
    return mapped.get();
}

// Each run of well-formed text is mapped by the host; the bytes between runs are kept as they
// are, which the host's strings could not hold.
std::string MapCase(std::string_view text, std::string_view language, bool upper) {
    const std::string tag(language);
    std::string mapped;
    mapped.reserve(text.size());
    std::size_t runStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = SequenceLength(text.substr(at));
        if (length != 0) {
            at += length;
            continue;
        }
        if (at > runStart) {
            mapped += MapRun(text.substr(runStart, at - runStart), tag, upper);
        }
        mapped += text[at];
        runStart = ++at;
    }
    if (at > runStart) {
        mapped += MapRun(text.substr(runStart, at - runStart), tag, upper);
    }
    return mapped;
}

}  // namespace

std::string ToUpper(std::string_view text, std::string_view language) {
    return MapCase(text, language, true);
}

std::string ToLower(std::string_view text, std::string_view language) {
    return MapCase(text, language, false);
}

}  // namespace Engine
