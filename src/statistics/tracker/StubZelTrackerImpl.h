#pragma once

#include "statistics/tracker/IZelTrackerImpl.h"

// For builds without the plugin: each operation writes its one fixed line to the log (info),
// whatever the arguments, and does nothing else.
class StubZelTrackerImpl : public IZelTrackerImpl {
public:
    void Initialize() override;
    void LogLevel(std::int32_t level, std::string_view jsonParams) override;
    void LogAdClick(std::int32_t placementId, std::string_view adNetName,
                    std::string_view adNetPlacementId, float revenue, std::string_view precision,
                    std::string_view jsonParams) override;
    void LogAd(std::int32_t placementId, std::string_view adNetName,
               std::string_view adNetPlacementId, float revenue, std::string_view precision,
               std::string_view jsonParams) override;
    void LogEvent(std::string_view eventName, std::string_view jsonProperties) override;
};
