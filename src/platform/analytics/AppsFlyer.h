#pragma once

#include <string_view>

#include "platform/analytics/EventParameters.h"

namespace Engine::Analytics {

// The AppsFlyer SDK's surface, its operations named as the SDK names them. Keys and the
// application id are settings' values and are reported as such. No desktop build has the SDK:
// a call only reaches the analytics calls (AnalyticsCalls) and does nothing else.
class AppsFlyer {
public:
    AppsFlyer() = delete;

    static void setAppsFlyerKey(std::string_view key);
    static void setIsDebug(bool debug);
    static void setAppID(std::string_view appId);
    // `callbackObject`: the name of the scene object that receives the SDK's conversion data.
    static void init(std::string_view key, std::string_view callbackObject);
    static void trackRichEvent(std::string_view eventName, const TextParameters& eventValues);
};

}  // namespace Engine::Analytics
