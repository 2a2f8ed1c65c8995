#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace Engine {

// A stored preference keeps the type it was written with, so that reading it as another type can
// give the caller's default instead of a reinterpreted value.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

// Ordered by key with transparent lookup: callers hand in string_views, keys are stored once.
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;
using PreferenceKeys = std::set<std::string, std::less<>>;

}  // namespace Engine
