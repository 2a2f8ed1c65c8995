#pragma once

#include <string_view>

#include "platform/native/JavaClass.h"
#include "platform/native/JavaObject.h"
#include "statistics/tracker/IZelTrackerImpl.h"

// The tracker plugin on a phone (and on a desktop's Java virtual machine), reached through the
// native bridge. The calls are the plugin's wire format: static methods "logLevel" (Integer,
// String), "logAdClick" and "logAd" (Integer, String, String, Float, String, String) and
// "logEvent" (String, String), numbers always boxed. A class or method that cannot be found, or an
// exception in the plugin, comes out as Engine::Native::NativeBridgeError.
class AndroidZelTrackerImpl : public IZelTrackerImpl {
public:
    // The plugin's fully qualified class name: the build setting BOXING_TRACKER_PLUGIN_CLASS.
    // Errors call it "the tracker plugin" so that the setting's value stays out of every log.
    static const std::string_view pluginClassName;

    // Opens the plugin class named by the setting; each construction opens a new handle in place
    // of the process's one.
    AndroidZelTrackerImpl();
    // Opens the plugin class `className`, named as it is in errors (the tracker example's
    // --plugin-class).
    explicit AndroidZelTrackerImpl(std::string_view className);

    // The plugin needs no set-up call: nothing crosses the bridge.
    void Initialize() override {}
    // The level crosses boxed; the JSON text is not forwarded, the empty text goes instead.
    void LogLevel(std::int32_t level, std::string_view jsonParams) override;
    void LogAdClick(std::int32_t placementId, std::string_view adNetName,
                    std::string_view adNetPlacementId, float revenue, std::string_view precision,
                    std::string_view jsonParams) override;
    void LogAd(std::int32_t placementId, std::string_view adNetName,
               std::string_view adNetPlacementId, float revenue, std::string_view precision,
               std::string_view jsonParams) override;
    void LogEvent(std::string_view eventName, std::string_view jsonProperties) override;

private:
    AndroidZelTrackerImpl(std::string_view className, std::string_view nameInErrors);

    static Engine::Native::JavaObject ToJavaInteger(std::int32_t value);
    static Engine::Native::JavaObject ToJavaFloat(float value);
    void LogAdCall(std::string_view method, std::int32_t placementId, std::string_view adNetName,
                   std::string_view adNetPlacementId, float revenue, std::string_view precision,
                   std::string_view jsonParams);

    // The process's handle to the plugin class; it lives as long as the process.
    static inline Engine::Native::JavaClass _tracker;
};
