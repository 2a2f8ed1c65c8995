#pragma once

#include <string>

#include "statistics/NamedEventHandler.h"

namespace Statistics {

// AppsFlyer receives the named events only, as rich events whose values are texts.
class AppsFlyerHandler : public NamedEventHandler {
public:
    // The name of the scene object that receives the SDK's conversion data.
    static constexpr std::string_view CallbackObjectName = "AppsFlyerTrackerCallbacks";

    // `appId` is the iOS application id; the Android SDK is given the application's own
    // identifier instead, so it is kept but not read.
    AppsFlyerHandler(std::string devKey, std::string appId)
        : _devKey(std::move(devKey)), _appId(std::move(appId)) {}

    // The SDK's start-up: key, debug logging on in every build, the application's identifier,
    // then init with the developer key and the callback object.
    void Initialize() override;
    // A rich event whose only value is the event's own name mapped to "1".
    void ReportEvent(std::string_view message) override;
    // Each value in its text form, in the parameters' order. A parameter without a value throws
    // std::invalid_argument naming its key, and nothing is sent.
    void ReportEvent(std::string_view message,
                     const Engine::Analytics::EventParameters& parameters) override;
    StatisticType GetType() const override { return StatisticType::AppsFlyer; }

private:
    std::string _devKey;
    std::string _appId;
};

}  // namespace Statistics
