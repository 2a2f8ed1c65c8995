/*
 * Forwards the dispatcher's calls to the process-wide tracker and holds no state of its own.
 * Whichever call first reaches ZelTracker::Instance also builds the tracker. Errors are left to
 * travel back to the dispatcher, which lets them end set-up but drops them for events.
 */
#include "statistics/ZelTrackerHandler.h"

#include "statistics/tracker/ZelTracker.h"

void ZelTrackerHandler::Initialize() {
    ZelTracker::Instance().Initialize();
}

void ZelTrackerHandler::NewLevel(std::int32_t level, std::string_view jsonParams) {
    ZelTracker::Instance().LogNewLevel(level, jsonParams);
}

void ZelTrackerHandler::AdClicked(std::int32_t placementId, std::string_view adNetName,
                                  std::string_view adNetPlacementId, float revenue,
                                  std::string_view precision, std::string_view jsonParams) {
    ZelTracker::Instance().LogAdClick(placementId, adNetName, adNetPlacementId, revenue, precision,
                                      jsonParams);
}

void ZelTrackerHandler::AdWatched(std::int32_t placementId, std::string_view adNetName,
                                  std::string_view adNetPlacementId, float revenue,
                                  std::string_view precision, std::string_view jsonParams) {
    ZelTracker::Instance().LogAdRewarded(placementId, adNetName, adNetPlacementId, revenue,
                                         precision, jsonParams);
}

// A bare event has no properties, so the second argument is the empty text, not an empty JSON
// object.
void ZelTrackerHandler::ReportEvent(std::string_view message) {
    ZelTracker::Instance().LogEvent(message, "");
}
