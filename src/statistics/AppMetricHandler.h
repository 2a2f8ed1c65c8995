#pragma once

#include "statistics/NamedEventHandler.h"

namespace Statistics {

// AppMetrica receives the named events only. The SDK activates itself from its own scene
// component, so Initialize has nothing to do.
class AppMetricHandler : public NamedEventHandler {
public:
    void Initialize() override {}
    void ReportEvent(std::string_view message) override;
    void ReportEvent(std::string_view message,
                     const Engine::Analytics::EventParameters& parameters) override;
    StatisticType GetType() const override { return StatisticType::AppMetrica; }
};

}  // namespace Statistics
