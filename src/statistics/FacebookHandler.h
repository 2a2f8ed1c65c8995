#pragma once

#include "statistics/NamedEventHandler.h"

// Facebook's app events receive the named events only, never with a value to sum.
class FacebookHandler : public Statistics::NamedEventHandler {
public:
    // The SDK's initialisation without callbacks; it is not waited for.
    void Initialize() override;
    void ReportEvent(std::string_view message) override;
    void ReportEvent(std::string_view message,
                     const Engine::Analytics::EventParameters& parameters) override;
    Statistics::StatisticType GetType() const override {
        return Statistics::StatisticType::Facebook;
    }
};
