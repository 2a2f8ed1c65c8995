/*
 * Holds the one process-wide event that carries reported calls to their listeners, created on
 * first use.
 */
#include "platform/analytics/AnalyticsCalls.h"

namespace Engine::Analytics {

Event<AnalyticsCalls, const AnalyticsCall&>& AnalyticsCalls::onCall() {
    static Event<AnalyticsCalls, const AnalyticsCall&> event;
    return event;
}

void AnalyticsCalls::Report(const AnalyticsCall& call) {
    onCall().Raise(call);
}

}  // namespace Engine::Analytics
