/*
 * Parses a text asset as JSON and copies its items into a record, treating faults at two levels. A
 * fault in the document as a whole ends the read with no record, while a fault in one item drops
 * that item and the loop goes on. Items that pass keep their file order, and repeated keys are
 * passed through for the caller to settle.
 */
#include "base/localization/LocalizationDataReader.h"

#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/resources/JsonFieldPath.h"
#include "platform/resources/JsonReader.h"
#include "platform/resources/JsonValue.h"

namespace BaseModule::Localization {
namespace {

using Engine::JsonValue;

void ReportField(const Engine::TextAsset& file, std::string_view field, std::string_view problem) {
    Engine::Log::Error(file.file + ": " + std::string(field) + " " + std::string(problem));
}

// The string member `name` of `item`, or nothing after reporting why not.
const std::string* StringMember(const Engine::TextAsset& file, const JsonValue& item,
                                const std::string& path, std::string_view name) {
    const std::string field = Engine::MemberPath(path, name);
    const JsonValue* member = item.Member(name);
    if (member == nullptr) {
        ReportField(file, field, "is missing; the item is left out");
        return nullptr;
    }
    const std::string* text = member->AsString();
    if (text == nullptr) {
        ReportField(
            file, field,
            "is " + std::string(member->KindName()) + ", not a string; the item is left out");
    }
    // Null after a wrong kind too, so the caller tests one thing for both faults. The pointer
    // leads into the parsed document and lasts no longer than it.
    return text;
}

}  // namespace

std::optional<LocalizedData::LocalizationData> ReadLocalizationData(const Engine::TextAsset& file) {
    Engine::JsonReadResult read = Engine::ReadJson(file.text, file.file);
    if (!read.document) {
        Engine::Log::Error(read.error);
        return std::nullopt;
    }
    const JsonValue& root = *read.document;
    if (root.GetKind() != JsonValue::Kind::Object) {
        ReportField(file, "the document", "is " + std::string(root.KindName()) + ", not an object");
        return std::nullopt;
    }
    LocalizedData::LocalizationData data;
    const JsonValue* items = root.Member("items");
    // A null "items" counts as an absent one: the caller gets an empty record, not nullopt, and
    // nothing is logged.
    if (items == nullptr || items->GetKind() == JsonValue::Kind::Null) {
        return data;
    }
    if (items->GetKind() != JsonValue::Kind::Array) {
        ReportField(file, "items", "is " + std::string(items->KindName()) + ", not an array");
        return std::nullopt;
    }
    data.items.reserve(items->Elements().size());
    for (std::size_t i = 0; i < items->Elements().size(); ++i) {
        const JsonValue& item = items->Elements()[i];
        const std::string path = Engine::ElementPath("items", i);
        if (item.GetKind() != JsonValue::Kind::Object) {
            ReportField(file, path,
                        "is " + std::string(item.KindName()) + ", not an object; it is left out");
            continue;
        }
        // Both members are looked up before either result is tested, so an item lacking both has
        // both reported in one run.
        const std::string* key = StringMember(file, item, path, "key");
        const std::string* value = StringMember(file, item, path, "value");
        if (key != nullptr && value != nullptr) {
            // Copies the strings, since the document they belong to is gone once this function
            // returns.
            data.items.push_back({*key, *value});
        }
    }
    return data;
}

}  // namespace BaseModule::Localization
