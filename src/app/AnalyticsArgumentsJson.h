#pragma once

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsCall.h"

namespace Host {

// The arguments of an analytics call as a JSON array: absent values are null, parameter maps are
// objects in their own order, and a setting's value is the text "<setting>", never the value.
std::string AnalyticsArgumentsJson(const std::vector<Engine::Analytics::AnalyticsArgument>& args);

}  // namespace Host
