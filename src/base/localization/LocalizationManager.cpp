/*
 * Registers one manager as the shared source of texts, loads its table once at start and answers
 * static lookups from it. A lookup goes through the registered handle to the table, then through
 * the formatter, and ends in a fallback text if either step fails.
 */
#include "base/localization/LocalizationManager.h"

#include <optional>

#include "base/localization/DeviceLanguage.h"
#include "base/localization/LocalizationDataReader.h"
#include "base/localization/TextFormat.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"

namespace BaseModule::Localization {

std::string_view LocalizationManager::FileNameFor(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Russian:
        case SystemLanguage::Ukrainian:
        case SystemLanguage::Belarusian:
            return LocalizeFileNameRu;
        default:
            return LocalizeFileNameEn;
    }
}

void LocalizationManager::Start() {
    if (_instance && _instance.Get() != this) {
        GetWorld().Destroy(Owner());
        return;
    }
    _instance = this;
    GetWorld().DontDestroyOnLoad(Owner());
    // The language is read only here, so an override must be set before this start to decide which
    // table is loaded.
    LoadLocalizedText(FileNameFor(DeviceLanguage()));
}

void LocalizationManager::LoadLocalizedText(std::string_view fileName) {
    // Emptied before the file is looked for, so after a failed load no key is found.
    _localizedText = {};
    std::string path = "Localization/";
    path += fileName;
    const std::optional<Engine::TextAsset> file = Engine::Resources::LoadText(path);
    if (!file) {
        Engine::Log::Error("Cannot find localize file! " + std::string(fileName));
        return;
    }
    std::optional<LocalizedData::LocalizationData> data = ReadLocalizationData(*file);
    if (!data) {
        return;
    }
    for (LocalizedData::LocalizationItem& item : data->items) {
        // The key is copied, not moved, because the warning below still needs it.
        if (!_localizedText.try_emplace(item.key, std::move(item.value)).second) {
            // Which file, too: a table is fixed in its file, and there is one per language.
            Engine::Log::Warning("Key " + item.key + " is already exist in " + file->file);
        }
    }
}

bool LocalizationManager::HasLocalizedValue(std::string_view key) {
    const LocalizationManager* manager = _instance.Get();
    return manager != nullptr && manager->_localizedText.contains(key);
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key,
                                                   const std::vector<FormatArgument>& values) {
    // True means both a live manager and a present key, which the unchecked dereferences below
    // rely on. A text that fails to format drops out of this block to the same fallback as a
    // missing key.
    if (HasLocalizedValue(key)) {
        const std::string& text = _instance->_localizedText.find(key)->second;
        if (std::optional<std::string> formatted = FormatText(text, values)) {
            return std::move(*formatted);
        }
        Engine::Log::Error("Localization exception " + std::string(key) +
                           ", values=" + JoinArguments(values, ","));
    }
    return "Text with key " + std::string(key) + " not found, args=" + JoinArguments(values, ",");
}

}  // namespace BaseModule::Localization
