#pragma once

#include <string_view>

#include "platform/analytics/EventParameters.h"

namespace Engine::Analytics {

// The AppMetrica SDK's surface as the game uses it: its shared instance's event reports. The SDK
// activates itself from its own scene component and API key; no desktop build has it, so here a
// call only reaches the analytics calls (AnalyticsCalls) and does nothing else.
class AppMetrica {
public:
    static AppMetrica& Instance();

    void ReportEvent(std::string_view message);
    void ReportEvent(std::string_view message, const EventParameters& parameters);

private:
    AppMetrica() = default;
};

}  // namespace Engine::Analytics
