#pragma once

#include "statistics/IStatisticHandler.h"

namespace Statistics {

// AppMetrica receives the named events only. The SDK activates itself from its own scene
// component, so Initialize has nothing to do.
class AppMetricHandler : public IStatisticHandler {
public:
    void Initialize() override {}
    void NewLevel(std::int32_t, std::string_view) override {}
    void AdClicked(std::int32_t, std::string_view, std::string_view, float, std::string_view,
                   std::string_view) override {}
    void AdWatched(std::int32_t, std::string_view, std::string_view, float, std::string_view,
                   std::string_view) override {}
    void ReportEvent(std::string_view message) override;
    void ReportEvent(std::string_view message,
                     const Engine::Analytics::EventParameters& parameters) override;
    StatisticType GetType() const override { return StatisticType::AppMetrica; }
};

}  // namespace Statistics
