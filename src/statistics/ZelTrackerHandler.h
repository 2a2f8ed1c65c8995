#pragma once

#include "statistics/IStatisticHandler.h"

// The maker's own tracker, reached through the process's facade (ZelTracker::Instance) on every
// call; events with parameters are not for it.
class ZelTrackerHandler : public Statistics::IStatisticHandler {
public:
    void Initialize() override;
    void NewLevel(std::int32_t level, std::string_view jsonParams) override;
    void AdClicked(std::int32_t placementId, std::string_view adNetName,
                   std::string_view adNetPlacementId, float revenue, std::string_view precision,
                   std::string_view jsonParams) override;
    void AdWatched(std::int32_t placementId, std::string_view adNetName,
                   std::string_view adNetPlacementId, float revenue, std::string_view precision,
                   std::string_view jsonParams) override;
    void ReportEvent(std::string_view message) override;
    void ReportEvent(std::string_view, const Engine::Analytics::EventParameters&) override {}
    Statistics::StatisticType GetType() const override {
        return Statistics::StatisticType::ZelTracker;
    }
};
