#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "statistics/tracker/IZelTrackerImpl.h"

// The maker's tracker as the game sees it: one facade per process over the implementation the
// build chose (BOXING_TRACKER_IMPL: the stub by default on a desktop, the JNI implementation in a
// build with the bridge and on a phone). Every call it passes on is also told to the analytics
// calls (Engine::Analytics::AnalyticsCalls) as network "ZelTracker", so the trace shows it.
class ZelTracker {
public:
    // Made at the first read with the build's implementation. When making it fails, nothing is
    // kept and the next read tries again.
    static ZelTracker& Instance();

    // A facade over an implementation of one's own (the tracker example, tests); Instance is not
    // touched.
    explicit ZelTracker(std::unique_ptr<IZelTrackerImpl> tracker);

    // Logs "-----------START INIT ZEL TRACKER-----------------", then initialises the
    // implementation.
    void Initialize();
    void LogNewLevel(std::int32_t level, std::string_view jsonParams);
    void LogAdClick(std::int32_t placementId, std::string_view adNetName,
                    std::string_view adNetPlacementId, float revenue, std::string_view precision,
                    std::string_view jsonParams);
    // Reaches the implementation's LogAd.
    void LogAdRewarded(std::int32_t placementId, std::string_view adNetName,
                       std::string_view adNetPlacementId, float revenue, std::string_view precision,
                       std::string_view jsonParams);
    void LogEvent(std::string_view eventName, std::string_view jsonProperties);

private:
    std::unique_ptr<IZelTrackerImpl> _tracker;

    static inline std::unique_ptr<ZelTracker> _instance;
};
