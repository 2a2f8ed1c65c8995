#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Analytics {

// A value of an event's parameter. Senders put 32-bit integers and texts in; the rest are there
// for games that report more. An absent value (std::monostate) is the null that an SDK may refuse.
using EventValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string>;

// An event's parameters: text keys to values, each key once, enumerated in the order in which the
// keys were first set, as the networks' SDKs take them.
class EventParameters {
public:
    using Entry = std::pair<std::string, EventValue>;

    EventParameters() = default;
    EventParameters(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            Set(entry.first, entry.second);
        }
    }

    // Replaces the value of a key already present, in its place.
    void Set(std::string_view key, EventValue value) {
        for (Entry& entry : _entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        _entries.emplace_back(std::string(key), std::move(value));
    }
    const EventValue* Find(std::string_view key) const {
        for (const Entry& entry : _entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    std::size_t Size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    bool operator==(const EventParameters&) const = default;

private:
    std::vector<Entry> _entries;
};

// Parameters that an SDK takes as texts only (AppsFlyer's rich events), in order.
using TextParameters = std::vector<std::pair<std::string, std::string>>;

}  // namespace Engine::Analytics
