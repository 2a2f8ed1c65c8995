/*
 * Reduces a locale name to a short language code. The environment lookup chooses one variable and
 * hands its value to LanguageOfLocale, which cuts the language off the front and, for zh alone,
 * searches the remainder for a script. Letters are folded by ASCII arithmetic, so the process's
 * own locale has no influence.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The script of a Chinese locale from its subtags after the language ("Hans", "CN", "Hant-TW"):
// an explicit script wins over a region.
std::string ChineseScript(std::string_view rest) {
    const std::size_t end = std::min(rest.find_first_of(".@"), rest.size());
    std::string script;
    std::string fromRegion;
    std::string_view subtags = rest.substr(0, end);
    while (!subtags.empty()) {
        // The text begins at the separator that ended the language, and each round stops at the
        // next one, so there is always one character to drop here.
        subtags.remove_prefix(1);  // the separator
        const std::size_t next = std::min(subtags.find_first_of("_-"), subtags.size());
        const std::string subtag = Lower(subtags.substr(0, next));
        subtags.remove_prefix(next);
        if (subtag == "hans" || subtag == "hant") {
            script = subtag;
        } else if (subtag == "cn" || subtag == "sg") {
            fromRegion = "hans";
        } else if (subtag == "tw" || subtag == "hk" || subtag == "mo") {
            fromRegion = "hant";
        }
    }
    // For "zh_Hans_HK" the region says hant, but the script hans is returned.
    return script.empty() ? fromRegion : script;
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    const std::size_t end = std::min(locale.find_first_of("_.@-"), locale.size());
    const std::string_view code = locale.substr(0, end);
    // "C" is too short and "POSIX" too long, so both end here.
    if (code.size() < 2 || code.size() > 3) {
        return {};
    }
    std::string language;
    for (char c : code) {
        if (c >= 'a' && c <= 'z') {
            language += c;
        } else if (c >= 'A' && c <= 'Z') {
            language += static_cast<char>(c - 'A' + 'a');
        } else {
            return {};
        }
    }
    if (language == "zh") {
        if (const std::string script = ChineseScript(locale.substr(end)); !script.empty()) {
            language += "-" + script;
        }
    }
    return language;
}

std::string LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            // The search ends here even if the result is empty: LC_ALL=C hides a LANG of ru_RU.
            return LanguageOfLocale(value);
        }
    }
    return {};
}

}  // namespace Engine
