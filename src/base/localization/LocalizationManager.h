#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/localization/FormatArgument.h"
#include "base/localization/SystemLanguage.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace BaseModule::Localization {

// Turns text keys into texts of the device's language. Before its first frame the manager loads
// the table of the device language from the resource "Localization/" + file name: Russian for
// Russian, Ukrainian and Belarusian devices, English for every other. Lookups are static, so that
// labels anywhere reach the one table.
//
// One manager per application: the first to start keeps its object across scene loads, and one
// that starts later (the reloaded scene's) destroys its own object without loading anything.
class LocalizationManager : public Engine::ComponentOf<LocalizationManager> {
public:
    static constexpr std::string_view LocalizeFileNameRu = "localizedText_ru";
    static constexpr std::string_view LocalizeFileNameEn = "localizedText_en";

    LocalizationManager() = default;

    // The manager that answers lookups; empty until the first one starts, and again once its
    // object is gone.
    static Engine::Handle<LocalizationManager> Instance() { return _instance; }

    // The file the table of a device language comes from.
    static std::string_view FileNameFor(SystemLanguage language);

    // False without a registered manager; otherwise whether its table holds `key` (an exact,
    // case-sensitive match).
    static bool HasLocalizedValue(std::string_view key);
    // The text for `key` with its placeholders filled from `values` (see FormatText). Never
    // fails: for a key not in the table it gives "Text with key <key> not found, args=<values
    // joined by ','>", and for a text that does not format with these values it logs the error
    // "Localization exception <key>, values=<values>" and gives the same fallback.
    static std::string GetLocalizedValue(std::string_view key,
                                         const std::vector<FormatArgument>& values = {});

protected:
    void Start() override;

private:
    // Replaces the table with the file's items. A missing file logs "Cannot find localize file! "
    // and the name; a repeated key keeps its first text and logs "Key <key> is already exist in
    // <file>".
    void LoadLocalizedText(std::string_view fileName);

    std::map<std::string, std::string, std::less<>> _localizedText;

    static inline Engine::Handle<LocalizationManager> _instance;
};

}  // namespace BaseModule::Localization
