/*
 * Passes start-up and events to the Facebook SDK; an event without parameters goes with a null
 * pointer, one with them by the address of the caller's own.
 */
#include "statistics/FacebookHandler.h"

#include "platform/analytics/Facebook.h"

void FacebookHandler::Initialize() {
    Engine::Analytics::Facebook::Init();
}

void FacebookHandler::ReportEvent(std::string_view message) {
    Engine::Analytics::Facebook::LogAppEvent(message, std::nullopt, nullptr);
}

void FacebookHandler::ReportEvent(std::string_view message,
                                  const Engine::Analytics::EventParameters& parameters) {
    Engine::Analytics::Facebook::LogAppEvent(message, std::nullopt, &parameters);
}
