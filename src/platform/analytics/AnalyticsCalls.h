#pragma once

#include "platform/analytics/AnalyticsCall.h"
#include "platform/core/Event.h"

namespace Engine::Analytics {

// Every call that reaches an analytics SDK surface or the tracker, told to whoever listens: the
// host's trace shows them, so that a person can see on a desktop what a phone would send, and
// tests record them (Observer pattern). Nothing listens unless someone subscribes.
class AnalyticsCalls {
public:
    AnalyticsCalls() = delete;

    static Event<AnalyticsCalls, const AnalyticsCall&>& onCall();
    static void Report(const AnalyticsCall& call);
};

}  // namespace Engine::Analytics
