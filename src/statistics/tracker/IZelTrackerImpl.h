#pragma once

#include <cstdint>
#include <string_view>

// The platform's side of the maker's tracker: the plugin on a phone, nothing or log lines
// elsewhere. Errors are not caught here; they reach the caller.
class IZelTrackerImpl {
public:
    virtual ~IZelTrackerImpl() = default;

    virtual void Initialize() = 0;
    virtual void LogLevel(std::int32_t level, std::string_view jsonParams) = 0;
    virtual void LogAdClick(std::int32_t placementId, std::string_view adNetName,
                            std::string_view adNetPlacementId, float revenue,
                            std::string_view precision, std::string_view jsonParams) = 0;
    virtual void LogAd(std::int32_t placementId, std::string_view adNetName,
                       std::string_view adNetPlacementId, float revenue, std::string_view precision,
                       std::string_view jsonParams) = 0;
    virtual void LogEvent(std::string_view eventName, std::string_view jsonProperties) = 0;
};
