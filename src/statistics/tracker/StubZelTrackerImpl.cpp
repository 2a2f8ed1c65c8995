/*
 * Shows in the log which operation was called. The parameters stay unnamed because none is read;
 * the values of a call are in the record that ZelTracker reports before it gets here.
 */
#include "statistics/tracker/StubZelTrackerImpl.h"

#include "platform/core/Log.h"

void StubZelTrackerImpl::Initialize() {
    Engine::Log::Info("Stub ZELTracker INITIALIZE");
}

// Levels 1 and 2 leave the same line.
void StubZelTrackerImpl::LogLevel(std::int32_t, std::string_view) {
    Engine::Log::Info("Stub ZELTracker LOG LEVEL");
}

void StubZelTrackerImpl::LogAdClick(std::int32_t, std::string_view, std::string_view, float,
                                    std::string_view, std::string_view) {
    Engine::Log::Info("Stub ZELTracker LOG AD CLICK");
}

void StubZelTrackerImpl::LogAd(std::int32_t, std::string_view, std::string_view, float,
                               std::string_view, std::string_view) {
    Engine::Log::Info("Stub ZELTracker LOG AD");
}

void StubZelTrackerImpl::LogEvent(std::string_view, std::string_view) {
    Engine::Log::Info("Stub ZELTracker LOG EVENT");
}
