#pragma once

#include <string>
#include <vector>

namespace BaseModule::Localization {

// Holds the records a localization file is read into.
class LocalizedData {
public:
    // One entry: the lookup key and its text, which may hold placeholders {0}, {1}, ... and the
    // doubled braces {{ and }} for literal ones.
    struct LocalizationItem {
        std::string key;
        std::string value;
    };

    // A whole file: { "items": [ { "key": ..., "value": ... }, ... ] }, items in file order.
    struct LocalizationData {
        std::vector<LocalizationItem> items;
    };
};

}  // namespace BaseModule::Localization
