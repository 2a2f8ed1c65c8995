// The SDK surfaces of a build without the SDKs (every desktop build): each call is reported, as
// it would have been made, and goes no further.

#include "platform/analytics/AnalyticsCalls.h"
#include "platform/analytics/AppMetrica.h"
#include "platform/analytics/AppsFlyer.h"
#include "platform/analytics/Facebook.h"

namespace Engine::Analytics {
namespace {

// Copies both names into strings, so the reported call owns its text whatever the views point at.
void Report(std::string_view network, std::string_view call, std::vector<AnalyticsArgument> args) {
    AnalyticsCalls::Report({std::string(network), std::string(call), std::move(args)});
}

AnalyticsArgument Text(std::string_view text) {
    return {std::string(text)};
}

}  // namespace

AppMetrica& AppMetrica::Instance() {
    // Built on the first call and shared by all callers after it.
    static AppMetrica instance;
    return instance;
}

void AppMetrica::ReportEvent(std::string_view message) {
    Report("AppMetrica", "ReportEvent", {Text(message)});
}

void AppMetrica::ReportEvent(std::string_view message, const EventParameters& parameters) {
    // The inner braces wrap the whole parameter set into one argument, so this call has two
    // arguments however many parameters there are.
    Report("AppMetrica", "ReportEvent", {Text(message), {parameters}});
}

void AppsFlyer::setAppsFlyerKey(std::string_view key) {
    // Marked as a setting, so that whoever displays the call hides the key.
    Report("AppsFlyer", "setAppsFlyerKey", {AnalyticsArgument::Setting(std::string(key))});
}

void AppsFlyer::setIsDebug(bool debug) {
    Report("AppsFlyer", "setIsDebug", {{debug}});
}

void AppsFlyer::setAppID(std::string_view appId) {
    Report("AppsFlyer", "setAppID", {AnalyticsArgument::Setting(std::string(appId))});
}

void AppsFlyer::init(std::string_view key, std::string_view callbackObject) {
    Report("AppsFlyer", "init",
           {AnalyticsArgument::Setting(std::string(key)), Text(callbackObject)});
}

void AppsFlyer::trackRichEvent(std::string_view eventName, const TextParameters& eventValues) {
    Report("AppsFlyer", "trackRichEvent", {Text(eventName), {eventValues}});
}

void Facebook::Init() {
    // Three empty arguments, each holding std::monostate: the record still shows how many Init
    // takes.
    Report("Facebook", "Init", {{}, {}, {}});
}

void Facebook::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                           const EventParameters* parameters) {
    AnalyticsArgument sum;
    // Asks whether a sum was given, not whether it is nonzero: a sum of 0 is reported as 0, and
    // only a missing one stays std::monostate.
    if (valueToSum) {
        sum.value = *valueToSum;
    }
    AnalyticsArgument given;
    // Null leaves the argument empty, which differs from an empty parameter set.
    if (parameters != nullptr) {
        given.value = *parameters;
    }
    Report("Facebook", "LogAppEvent", {Text(logEvent), sum, given});
}

}  // namespace Engine::Analytics
