#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/analytics/EventParameters.h"

namespace Engine::Analytics {

// One argument of a call that reached an analytics SDK or the tracker. `setting` marks a value
// that comes from a build setting (a developer key, an application id): whoever shows the call
// to a person shows "<setting>" in its place, never the value.
struct AnalyticsArgument {
    using Value = std::variant<std::monostate, bool, std::int32_t, float, std::string,
                               EventParameters, TextParameters>;

    Value value;
    bool setting = false;

    static AnalyticsArgument Setting(std::string text) { return {std::move(text), true}; }
    bool operator==(const AnalyticsArgument&) const = default;
};

// A call as an SDK surface received it: the network ("AppsFlyer"), the SDK's operation
// ("trackRichEvent") and its arguments in order, absent ones included.
struct AnalyticsCall {
    std::string network;
    std::string call;
    std::vector<AnalyticsArgument> args;
    bool operator==(const AnalyticsCall&) const = default;
};

}  // namespace Engine::Analytics
