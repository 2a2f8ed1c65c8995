#pragma once

#include "statistics/tracker/IZelTrackerImpl.h"

// The iOS build has no tracker plugin: every operation returns at once.
class IosZelTrackerImpl : public IZelTrackerImpl {
public:
    void Initialize() override {}
    void LogLevel(std::int32_t, std::string_view) override {}
    void LogAdClick(std::int32_t, std::string_view, std::string_view, float, std::string_view,
                    std::string_view) override {}
    void LogAd(std::int32_t, std::string_view, std::string_view, float, std::string_view,
               std::string_view) override {}
    void LogEvent(std::string_view, std::string_view) override {}
};
