/*
 * Maps languages to names and codes and back through one table with a row per enumeration value.
 * Going from a language indexes the table directly, while going from a code searches it row by
 * row. Parsing a person's text tries the enumeration's names first, then reduces the text to a
 * locale's language and searches by code.
 */
#include "base/localization/SystemLanguage.h"

#include <array>
#include <string>

#include "platform/device/SystemLanguage.h"

namespace BaseModule::Localization {
namespace {

struct LanguageEntry {
    SystemLanguage language;
    // The code LanguageCode gives, then the other codes that mean the same language.
    std::array<std::string_view, 4> codes;
};

// Row order must equal the enumeration's numbers, since EntryOf uses the number as the index:
// Russian is 30 and sits in row 30. Unknown must stay last, as it also serves numbers out of
// range. Code slots not listed are empty views.
constexpr std::array<LanguageEntry, 43> Languages{{
    {SystemLanguage::Afrikaans, {"af"}},
    {SystemLanguage::Arabic, {"ar"}},
    {SystemLanguage::Basque, {"eu"}},
    {SystemLanguage::Belarusian, {"be"}},
    {SystemLanguage::Bulgarian, {"bg"}},
    {SystemLanguage::Catalan, {"ca"}},
    {SystemLanguage::Chinese, {"zh"}},
    {SystemLanguage::Czech, {"cs"}},
    {SystemLanguage::Danish, {"da"}},
    {SystemLanguage::Dutch, {"nl"}},
    {SystemLanguage::English, {"en"}},
    {SystemLanguage::Estonian, {"et"}},
    {SystemLanguage::Faroese, {"fo"}},
    {SystemLanguage::Finnish, {"fi"}},
    {SystemLanguage::French, {"fr"}},
    {SystemLanguage::German, {"de"}},
    {SystemLanguage::Greek, {"el"}},
    {SystemLanguage::Hebrew, {"he", "iw"}},
    {SystemLanguage::Hungarian, {"hu"}},
    {SystemLanguage::Icelandic, {"is"}},
    {SystemLanguage::Indonesian, {"id", "in"}},
    {SystemLanguage::Italian, {"it"}},
    {SystemLanguage::Japanese, {"ja"}},
    {SystemLanguage::Korean, {"ko"}},
    {SystemLanguage::Latvian, {"lv"}},
    {SystemLanguage::Lithuanian, {"lt"}},
    {SystemLanguage::Norwegian, {"no", "nb", "nn"}},
    {SystemLanguage::Polish, {"pl"}},
    {SystemLanguage::Portuguese, {"pt"}},
    {SystemLanguage::Romanian, {"ro"}},
    {SystemLanguage::Russian, {"ru"}},
    {SystemLanguage::SerboCroatian, {"sh", "sr", "hr", "bs"}},
    {SystemLanguage::Slovak, {"sk"}},
    {SystemLanguage::Slovenian, {"sl"}},
    {SystemLanguage::Spanish, {"es"}},
    {SystemLanguage::Swedish, {"sv"}},
    {SystemLanguage::Thai, {"th"}},
    {SystemLanguage::Turkish, {"tr"}},
    {SystemLanguage::Ukrainian, {"uk"}},
    {SystemLanguage::Vietnamese, {"vi"}},
    {SystemLanguage::ChineseSimplified, {"zh-hans"}},
    {SystemLanguage::ChineseTraditional, {"zh-hant"}},
    {SystemLanguage::Unknown, {"und"}},
}};

const LanguageEntry& EntryOf(SystemLanguage language) {
    // A negative number becomes a huge unsigned one, so the single upper-bound test below covers
    // it too.
    const auto index = static_cast<std::size_t>(language);
    // A number from outside the enumeration (read from data) is no language we know.
    return index < Languages.size() ? Languages[index] : Languages.back();
}

// Folds only the ASCII letters, which keeps the result independent of the process locale; other
// bytes must match exactly.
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
    // Goes through the table rather than naming the argument directly, so a number out of range
    // reads "Unknown".
    return Engine::NameOf(EntryOf(language).language);
}

std::string_view LanguageCode(SystemLanguage language) {
    return EntryOf(language).codes.front();
}

SystemLanguage LanguageOfCode(std::string_view code) {
    // Without this, an empty code would equal the first row's unused slots and come back as
    // Afrikaans.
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
    for (const Engine::EnumName<SystemLanguage>& entry :
         Engine::EnumNames<SystemLanguage>().entries) {
        if (EqualIgnoringCase(text, entry.name)) {
            language = entry.value;
            return true;
        }
    }
    const std::string code = Engine::LanguageOfLocale(text);
    const SystemLanguage found = LanguageOfCode(code);
    // LanguageOfCode gives Unknown both for "und" and for a code it does not have. Comparing with
    // Unknown's own code tells them apart: "und" is accepted as a real answer, while "xx" is
    // refused.
    if (code.empty() || (found == SystemLanguage::Unknown && code != LanguageCode(found))) {
        return false;
    }
    language = found;
    return true;
}

}  // namespace BaseModule::Localization
