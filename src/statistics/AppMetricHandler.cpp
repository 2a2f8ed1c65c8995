/*
 * Forwards events unchanged to the AppMetrica singleton, fetched anew on each call, so the handler
 * holds no state of its own.
 */
#include "statistics/AppMetricHandler.h"

#include "platform/analytics/AppMetrica.h"

namespace Statistics {

void AppMetricHandler::ReportEvent(std::string_view message) {
    Engine::Analytics::AppMetrica::Instance().ReportEvent(message);
}

void AppMetricHandler::ReportEvent(std::string_view message,
                                   const Engine::Analytics::EventParameters& parameters) {
    Engine::Analytics::AppMetrica::Instance().ReportEvent(message, parameters);
}

}  // namespace Statistics
