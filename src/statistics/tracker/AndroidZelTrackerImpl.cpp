/*
 * Turns tracker operations into static Java calls on one plugin class. The public constructors end
 * in the private one, which opens that class into the shared handle, so an instance has to be
 * constructed before anything is logged. Numbers are boxed and text is copied while the argument
 * list is built, so if boxing fails the plugin method is not called at all.
 */
#include "statistics/tracker/AndroidZelTrackerImpl.h"

#include <string>

using Engine::Native::JavaClass;
using Engine::Native::JavaObject;

const std::string_view AndroidZelTrackerImpl::pluginClassName = BOXING_TRACKER_PLUGIN_CLASS;

AndroidZelTrackerImpl::AndroidZelTrackerImpl()
    : AndroidZelTrackerImpl(pluginClassName, "the tracker plugin") {}

AndroidZelTrackerImpl::AndroidZelTrackerImpl(std::string_view className)
    : AndroidZelTrackerImpl(className, className) {}

AndroidZelTrackerImpl::AndroidZelTrackerImpl(std::string_view className,
                                             std::string_view nameInErrors) {
    // The handle is static: constructing an instance for another class redirects the instances
    // that already exist too. If Open throws, the assignment does not happen and the earlier
    // handle stays.
    _tracker = JavaClass::Open(className, nameInErrors);
}

// The class handle goes when `boxes` leaves, whether valueOf returned or threw.
JavaObject AndroidZelTrackerImpl::ToJavaInteger(std::int32_t value) {
    const JavaClass boxes = JavaClass::Open("java.lang.Integer");
    // valueOf is Java's own boxing factory: 5 comes back as an Integer object holding 5.
    return boxes.CallStaticObject("valueOf", "java.lang.Integer", {value});
}

JavaObject AndroidZelTrackerImpl::ToJavaFloat(float value) {
    const JavaClass boxes = JavaClass::Open("java.lang.Float");
    return boxes.CallStaticObject("valueOf", "java.lang.Float", {value});
}

void AndroidZelTrackerImpl::LogLevel(std::int32_t level, std::string_view) {
    // JNI tells int and Integer apart in a method's signature, which is why the level goes boxed.
    _tracker.CallStatic("logLevel", {ToJavaInteger(level), std::string()});
}

void AndroidZelTrackerImpl::LogAdClick(std::int32_t placementId, std::string_view adNetName,
                                       std::string_view adNetPlacementId, float revenue,
                                       std::string_view precision, std::string_view jsonParams) {
    LogAdCall("logAdClick", placementId, adNetName, adNetPlacementId, revenue, precision,
              jsonParams);
}

void AndroidZelTrackerImpl::LogAd(std::int32_t placementId, std::string_view adNetName,
                                  std::string_view adNetPlacementId, float revenue,
                                  std::string_view precision, std::string_view jsonParams) {
    LogAdCall("logAd", placementId, adNetName, adNetPlacementId, revenue, precision, jsonParams);
}

// The braced list is evaluated in order, so the integer is boxed before the float.
void AndroidZelTrackerImpl::LogAdCall(std::string_view method, std::int32_t placementId,
                                      std::string_view adNetName, std::string_view adNetPlacementId,
                                      float revenue, std::string_view precision,
                                      std::string_view jsonParams) {
    // Arguments are matched by position. Four of the six are strings, so swapping two of them
    // would still fit the signature and send wrong data without an error.
    _tracker.CallStatic(
        method, {ToJavaInteger(placementId), std::string(adNetName), std::string(adNetPlacementId),
                 ToJavaFloat(revenue), std::string(precision), std::string(jsonParams)});
}

void AndroidZelTrackerImpl::LogEvent(std::string_view eventName, std::string_view jsonProperties) {
    _tracker.CallStatic("logEvent", {std::string(eventName), std::string(jsonProperties)});
}
