#pragma once

#include <cstdint>
#include <string_view>

#include "platform/analytics/EventParameters.h"
#include "statistics/StatisticType.h"

namespace Statistics {

// One analytics network as the dispatcher sees it. Initialize is called once, right after the
// handler is made; every other call may raise, and the dispatcher drops what it raises.
class IStatisticHandler {
public:
    virtual ~IStatisticHandler() = default;

    virtual void Initialize() = 0;
    virtual void NewLevel(std::int32_t level, std::string_view jsonParams) = 0;
    virtual void AdClicked(std::int32_t placementId, std::string_view adNetName,
                           std::string_view adNetPlacementId, float revenue,
                           std::string_view precision, std::string_view jsonParams) = 0;
    virtual void AdWatched(std::int32_t placementId, std::string_view adNetName,
                           std::string_view adNetPlacementId, float revenue,
                           std::string_view precision, std::string_view jsonParams) = 0;
    virtual void ReportEvent(std::string_view message) = 0;
    virtual void ReportEvent(std::string_view message,
                             const Engine::Analytics::EventParameters& parameters) = 0;
    virtual StatisticType GetType() const = 0;
};

}  // namespace Statistics
