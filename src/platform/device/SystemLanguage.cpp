#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

std::string LanguageOfLocale(std::string_view locale) {
    const std::size_t end = std::min(locale.find_first_of("_.@-"), locale.size());
    const std::string_view code = locale.substr(0, end);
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
    return language;
}

std::string LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return LanguageOfLocale(value);
        }
    }
    return {};
}

}  // namespace Engine
