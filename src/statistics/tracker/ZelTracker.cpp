/*
 * Keeps the process's one tracker and records each operation with AnalyticsCalls before passing it
 * on. The build's macros pick the implementation, which Instance wraps on first use. Since the
 * record comes first, a call that then throws in the implementation has already been reported.
 */
#include "statistics/tracker/ZelTracker.h"

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsCalls.h"
#include "platform/core/Log.h"
#include "statistics/tracker/AndroidZelTrackerImpl.h"
#include "statistics/tracker/IosZelTrackerImpl.h"
#include "statistics/tracker/StubZelTrackerImpl.h"

namespace {

using Engine::Analytics::AnalyticsArgument;

// The Android macro is tested first, so it wins if both are defined; with neither, the build gets
// the logging stub.
std::unique_ptr<IZelTrackerImpl> MakeBuildsTracker() {
#if defined(BOXING_TRACKER_IMPL_ANDROID)
    return std::make_unique<AndroidZelTrackerImpl>();
#elif defined(BOXING_TRACKER_IMPL_IOS)
    return std::make_unique<IosZelTrackerImpl>();
#else
    return std::make_unique<StubZelTrackerImpl>();
#endif
}

void Report(std::string_view call, std::vector<AnalyticsArgument> args) {
    Engine::Analytics::AnalyticsCalls::Report({"ZelTracker", std::string(call), std::move(args)});
}

// Copies the text, so that the record does not depend on the caller's buffer.
AnalyticsArgument Text(std::string_view text) {
    return {std::string(text)};
}

// Keeps the order of the implementation's parameters. A click on placement 7 from the dispatcher
// gives 7, the two network texts, 0.0, and two empty texts.
std::vector<AnalyticsArgument> AdArguments(std::int32_t placementId, std::string_view adNetName,
                                           std::string_view adNetPlacementId, float revenue,
                                           std::string_view precision,
                                           std::string_view jsonParams) {
    return {{placementId}, Text(adNetName), Text(adNetPlacementId),
            {revenue},     Text(precision), Text(jsonParams)};
}

}  // namespace

ZelTracker& ZelTracker::Instance() {
    // If making the implementation throws, _instance stays empty and the next call tries again.
    if (!_instance) {
        _instance = std::make_unique<ZelTracker>(MakeBuildsTracker());
    }
    return *_instance;
}

// Takes ownership. The pointer must not be null, because the operations use it unchecked.
ZelTracker::ZelTracker(std::unique_ptr<IZelTrackerImpl> tracker) : _tracker(std::move(tracker)) {}

void ZelTracker::Initialize() {
    Engine::Log::Info("-----------START INIT ZEL TRACKER-----------------");
    Report("Initialize", {});
    _tracker->Initialize();
}

void ZelTracker::LogNewLevel(std::int32_t level, std::string_view jsonParams) {
    // Recorded under the implementation's name, LogLevel. The record holds jsonParams as given,
    // even where the implementation does not forward it.
    Report("LogLevel", {{level}, Text(jsonParams)});
    _tracker->LogLevel(level, jsonParams);
}

void ZelTracker::LogAdClick(std::int32_t placementId, std::string_view adNetName,
                            std::string_view adNetPlacementId, float revenue,
                            std::string_view precision, std::string_view jsonParams) {
    Report("LogAdClick",
           AdArguments(placementId, adNetName, adNetPlacementId, revenue, precision, jsonParams));
    _tracker->LogAdClick(placementId, adNetName, adNetPlacementId, revenue, precision, jsonParams);
}

void ZelTracker::LogAdRewarded(std::int32_t placementId, std::string_view adNetName,
                               std::string_view adNetPlacementId, float revenue,
                               std::string_view precision, std::string_view jsonParams) {
    // Rewarded advertisements appear in the records as LogAd, so a search for LogAdRewarded finds
    // none from here.
    Report("LogAd",
           AdArguments(placementId, adNetName, adNetPlacementId, revenue, precision, jsonParams));
    _tracker->LogAd(placementId, adNetName, adNetPlacementId, revenue, precision, jsonParams);
}

void ZelTracker::LogEvent(std::string_view eventName, std::string_view jsonProperties) {
    Report("LogEvent", {Text(eventName), Text(jsonProperties)});
    _tracker->LogEvent(eventName, jsonProperties);
}
