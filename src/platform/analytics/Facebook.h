#pragma once

#include <optional>
#include <string_view>

#include "platform/analytics/EventParameters.h"

namespace Engine::Analytics {

// The Facebook SDK's surface for app events. Init is the SDK's initialisation with its three
// arguments absent (no completion callback, no hide callback, no authentication response), so
// that the SDK takes its ids and options from its own settings asset. No desktop build has the
// SDK: a call only reaches the analytics calls (AnalyticsCalls) and does nothing else.
class Facebook {
public:
    Facebook() = delete;

    static void Init();
    // `parameters` may be absent (null).
    static void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                            const EventParameters* parameters);
};

}  // namespace Engine::Analytics
