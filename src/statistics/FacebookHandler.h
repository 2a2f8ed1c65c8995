#pragma once

#include "statistics/IStatisticHandler.h"

// Facebook's app events receive the named events only, never with a value to sum.
class FacebookHandler : public Statistics::IStatisticHandler {
public:
    // The SDK's initialisation without callbacks; it is not waited for.
    void Initialize() override;
    void NewLevel(std::int32_t, std::string_view) override {}
    void AdClicked(std::int32_t, std::string_view, std::string_view, float, std::string_view,
                   std::string_view) override {}
    void AdWatched(std::int32_t, std::string_view, std::string_view, float, std::string_view,
                   std::string_view) override {}
    void ReportEvent(std::string_view message) override;
    void ReportEvent(std::string_view message,
                     const Engine::Analytics::EventParameters& parameters) override;
    Statistics::StatisticType GetType() const override {
        return Statistics::StatisticType::Facebook;
    }
};
