#include "base/localization/SystemLanguage.h"

#include <array>
#include <string>

#include "platform/device/SystemLanguage.h"

namespace BaseModule::Localization {
namespace {

struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    // The code LanguageCode gives, then the other codes that mean the same language.
    std::array<std::string_view, 4> codes;
};

constexpr std::array<LanguageEntry, 43> Languages{{
    {SystemLanguage::Afrikaans, "Afrikaans", {"af"}},
    {SystemLanguage::Arabic, "Arabic", {"ar"}},
    {SystemLanguage::Basque, "Basque", {"eu"}},
    {SystemLanguage::Belarusian, "Belarusian", {"be"}},
    {SystemLanguage::Bulgarian, "Bulgarian", {"bg"}},
    {SystemLanguage::Catalan, "Catalan", {"ca"}},
    {SystemLanguage::Chinese, "Chinese", {"zh"}},
    {SystemLanguage::Czech, "Czech", {"cs"}},
    {SystemLanguage::Danish, "Danish", {"da"}},
    {SystemLanguage::Dutch, "Dutch", {"nl"}},
    {SystemLanguage::English, "English", {"en"}},
    {SystemLanguage::Estonian, "Estonian", {"et"}},
    {SystemLanguage::Faroese, "Faroese", {"fo"}},
    {SystemLanguage::Finnish, "Finnish", {"fi"}},
    {SystemLanguage::French, "French", {"fr"}},
    {SystemLanguage::German, "German", {"de"}},
    {SystemLanguage::Greek, "Greek", {"el"}},
    {SystemLanguage::Hebrew, "Hebrew", {"he", "iw"}},
    {SystemLanguage::Hungarian, "Hungarian", {"hu"}},
    {SystemLanguage::Icelandic, "Icelandic", {"is"}},
    {SystemLanguage::Indonesian, "Indonesian", {"id", "in"}},
    {SystemLanguage::Italian, "Italian", {"it"}},
    {SystemLanguage::Japanese, "Japanese", {"ja"}},
    {SystemLanguage::Korean, "Korean", {"ko"}},
    {SystemLanguage::Latvian, "Latvian", {"lv"}},
    {SystemLanguage::Lithuanian, "Lithuanian", {"lt"}},
    {SystemLanguage::Norwegian, "Norwegian", {"no", "nb", "nn"}},
    {SystemLanguage::Polish, "Polish", {"pl"}},
    {SystemLanguage::Portuguese, "Portuguese", {"pt"}},
    {SystemLanguage::Romanian, "Romanian", {"ro"}},
    {SystemLanguage::Russian, "Russian", {"ru"}},
    {SystemLanguage::SerboCroatian, "SerboCroatian", {"sh", "sr", "hr", "bs"}},
    {SystemLanguage::Slovak, "Slovak", {"sk"}},
    {SystemLanguage::Slovenian, "Slovenian", {"sl"}},
    {SystemLanguage::Spanish, "Spanish", {"es"}},
    {SystemLanguage::Swedish, "Swedish", {"sv"}},
    {SystemLanguage::Thai, "Thai", {"th"}},
    {SystemLanguage::Turkish, "Turkish", {"tr"}},
    {SystemLanguage::Ukrainian, "Ukrainian", {"uk"}},
    {SystemLanguage::Vietnamese, "Vietnamese", {"vi"}},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", {"zh-hans"}},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", {"zh-hant"}},
    {SystemLanguage::Unknown, "Unknown", {"und"}},
}};

const LanguageEntry& EntryOf(SystemLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    // A number from outside the enumeration (read from data) is no language we know.
    return index < Languages.size() ? Languages[index] : Languages.back();
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
    return EntryOf(language).name;
}

std::string_view LanguageCode(SystemLanguage language) {
    return EntryOf(language).codes.front();
}

SystemLanguage LanguageOfCode(std::string_view code) {
    if (code.empty()) {
        return SystemLanguage::Unknown;
    }
    for (const LanguageEntry& entry : Languages) {
        for (std::string_view known : entry.codes) {
            if (known == code) {
                return entry.language;
            }
        }
    }
    return SystemLanguage::Unknown;
}

bool TryParseLanguage(std::string_view text, SystemLanguage& language) {
    for (const LanguageEntry& entry : Languages) {
        if (EqualIgnoringCase(text, entry.name)) {
            language = entry.language;
            return true;
        }
    }
    const std::string code = Engine::LanguageOfLocale(text);
    const SystemLanguage found = LanguageOfCode(code);
    if (code.empty() || (found == SystemLanguage::Unknown && code != LanguageCode(found))) {
        return false;
    }
    language = found;
    return true;
}

}  // namespace BaseModule::Localization
