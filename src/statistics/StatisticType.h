#pragma once

#include <cstdint>

namespace Statistics {

// The analytics networks, by the values the dispatcher routes on. Spelled Statistic::Type where
// it is used; it lives here so that a handler needs no dispatcher to name its network.
enum class StatisticType : std::int32_t {
    AppMetrica = 0,
    AppsFlyer = 1,
    ZelTracker = 2,
    Facebook = 3,
};

}  // namespace Statistics
