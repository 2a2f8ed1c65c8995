#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The language part of a POSIX locale name or language tag in lower case: "ru" for "ru_RU.UTF-8",
// "be" for "be_BY@latin", "de" for "de". Chinese keeps its script, as the two scripts read as two
// languages: "zh-hans" for a Simplified script or a region that writes it (zh-Hans, zh_CN, zh_SG),
// "zh-hant" for a Traditional one (zh-Hant, zh_TW, zh_HK, zh_MO), "zh" when neither is named.
// Empty for the C and POSIX locales and for anything that does not start with a language code of
// two or three letters.
std::string LanguageOfLocale(std::string_view locale);

// The language the user's messages are in, by the usual precedence: LC_ALL, then LC_MESSAGES,
// then LANG; the first one that is set and not empty decides. Empty when it names no language.
std::string LanguageFromEnvironment();

}  // namespace Engine
