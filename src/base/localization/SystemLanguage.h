#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace BaseModule::Localization {

// The languages a device may report. The numbers are stored in image tables (ImageLocaleSettings),
// so they never change.
enum class SystemLanguage : std::int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

constexpr auto EnumNamesOf(SystemLanguage) {
    return Engine::EnumTable<SystemLanguage, 43>{
        "SystemLanguage",
        {{{SystemLanguage::Afrikaans, "Afrikaans"},
          {SystemLanguage::Arabic, "Arabic"},
          {SystemLanguage::Basque, "Basque"},
          {SystemLanguage::Belarusian, "Belarusian"},
          {SystemLanguage::Bulgarian, "Bulgarian"},
          {SystemLanguage::Catalan, "Catalan"},
          {SystemLanguage::Chinese, "Chinese"},
          {SystemLanguage::Czech, "Czech"},
          {SystemLanguage::Danish, "Danish"},
          {SystemLanguage::Dutch, "Dutch"},
          {SystemLanguage::English, "English"},
          {SystemLanguage::Estonian, "Estonian"},
          {SystemLanguage::Faroese, "Faroese"},
          {SystemLanguage::Finnish, "Finnish"},
          {SystemLanguage::French, "French"},
          {SystemLanguage::German, "German"},
          {SystemLanguage::Greek, "Greek"},
          {SystemLanguage::Hebrew, "Hebrew"},
          {SystemLanguage::Hungarian, "Hungarian"},
          {SystemLanguage::Icelandic, "Icelandic"},
          {SystemLanguage::Indonesian, "Indonesian"},
          {SystemLanguage::Italian, "Italian"},
          {SystemLanguage::Japanese, "Japanese"},
          {SystemLanguage::Korean, "Korean"},
          {SystemLanguage::Latvian, "Latvian"},
          {SystemLanguage::Lithuanian, "Lithuanian"},
          {SystemLanguage::Norwegian, "Norwegian"},
          {SystemLanguage::Polish, "Polish"},
          {SystemLanguage::Portuguese, "Portuguese"},
          {SystemLanguage::Romanian, "Romanian"},
          {SystemLanguage::Russian, "Russian"},
          {SystemLanguage::SerboCroatian, "SerboCroatian"},
          {SystemLanguage::Slovak, "Slovak"},
          {SystemLanguage::Slovenian, "Slovenian"},
          {SystemLanguage::Spanish, "Spanish"},
          {SystemLanguage::Swedish, "Swedish"},
          {SystemLanguage::Thai, "Thai"},
          {SystemLanguage::Turkish, "Turkish"},
          {SystemLanguage::Ukrainian, "Ukrainian"},
          {SystemLanguage::Vietnamese, "Vietnamese"},
          {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
          {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
          {SystemLanguage::Unknown, "Unknown"}}}};
}

// The enumeration's own name: "Russian", "SerboCroatian", "Unknown".
std::string_view LanguageName(SystemLanguage language);

// The ISO 639-1 code a locale would carry ("ru", "de"). The Chinese variants carry their script
// ("zh-hans", "zh-hant"), as the device's language does (Engine::LanguageOfLocale), and plain
// Chinese "zh"; Unknown gives "und", the code for an undetermined language, which maps back to
// Unknown.
std::string_view LanguageCode(SystemLanguage language);

// The language of a lower-case ISO 639-1 code, including the older and regional codes that name
// the same language ("iw" Hebrew, "nb" Norwegian, "sr" SerboCroatian); Unknown for anything else.
SystemLanguage LanguageOfCode(std::string_view code);

// For a language given by a person, as the host's --lang option does: a language code or a
// locale name ("ru", "DE", "uk_UA.UTF-8") or a name of the enumeration in any letter case
// ("Russian", "german", "Unknown"). False, leaving `language` alone, when it is none of these.
bool TryParseLanguage(std::string_view text, SystemLanguage& language);

}  // namespace BaseModule::Localization
