#pragma once

#include <optional>

#include "base/localization/LocalizedData.h"
#include "platform/resources/TextAsset.h"

namespace BaseModule::Localization {

// Reads a localization file into its record. Members other than "items", "key" and "value" are
// ignored, and a file without "items" has none. A file that is not a JSON object, or whose
// "items" is not an array, gives nothing; an item that is not an object with a string "key" and
// a string "value" is left out. Each fault is logged as an error naming the file and the field
// ("Localization/localizedText_ru.json: items[3].value is a number, not a string").
std::optional<LocalizedData::LocalizationData> ReadLocalizationData(const Engine::TextAsset& file);

}  // namespace BaseModule::Localization
