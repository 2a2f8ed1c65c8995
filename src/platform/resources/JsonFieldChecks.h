#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/resources/JsonValue.h"

namespace Engine {

// The checks that every reader of a JsonValue document makes of its fields. They only answer;
// each reader words the problem and reports it its own way (one stops at the first error, another
// collects them all).

// Calls `report(name)` for each member of `object` whose name is not in `known`, in document
// order: a misspelt key would otherwise be dropped without a word and its default used instead.
template <class Report>
void ForEachUnknownMember(const JsonValue& object, std::span<const std::string_view> known,
                          Report&& report) {
    for (const std::string& name : object.MemberNames()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            report(name);
        }
    }
}

template <class Report>
void ForEachUnknownMember(const JsonValue& object, std::initializer_list<std::string_view> known,
                          Report&& report) {
    ForEachUnknownMember(object, std::span(known.begin(), known.size()),
                         std::forward<Report>(report));
}

// Whether `number` has no fraction. The reader keeps every number as a double, which holds every
// integer up to 2^53 exactly, so "2", "2.0" and "2e0" are the same whole number.
inline bool IsWholeNumber(double number) {
    return std::trunc(number) == number;
}

// `number` as the integer type T, or nothing when it has a fraction or lies outside T's range.
template <std::integral T>
std::optional<T> WholeNumberAs(double number) {
    // Both bounds are exact as doubles: the lowest is 0 or a power of two, and max + 1 is one
    // (the sum rounds to it for 64-bit types), so no cast below overflows.
    constexpr double Lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double AboveMax = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
    if (!IsWholeNumber(number) || !(number >= Lowest && number < AboveMax)) {
        return std::nullopt;
    }
    return static_cast<T>(number);
}

// `number` as a float, or nothing when a float cannot hold it: past about 3.4e38 it would read as
// infinity.
inline std::optional<float> FloatInRange(double number) {
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

}  // namespace Engine
