/*
 * Sends a vibration request either to the platform's own vibration or to a static "vibrate" call
 * on the class named by one string shared by the whole program. Both routes read
 * Storage::VibroEnabled at each call, so a changed setting counts from the next request.
 */
#include "base/tools/VibroController.h"

#include <utility>

#include "base/tools/Storage.h"
#include "platform/core/Log.h"
#include "platform/device/PlatformVibration.h"
#include "platform/native/JavaClass.h"
#include "platform/native/NativeBridgeError.h"

namespace BaseModule::Tools {

namespace {
std::string& PluginClassInUse() {
    static std::string className = BOXING_VIBRATION_PLUGIN_CLASS;
    return className;
}
}  // namespace

void VibroController::Vibrate(std::int32_t milliseconds) {
    if (Engine::PlatformVibration::Exists()) {
        if (Storage::VibroEnabled()) {
            Engine::PlatformVibration::Vibrate(milliseconds);
        }
        // Leaves even when the player's setting is off, so the plugin is no fallback for a
        // platform that vibrates by itself.
        return;
    }
    Vibrate(milliseconds, PluginClassInUse());
}

void VibroController::UsePluginClass(std::string className) {
    PluginClassInUse() = std::move(className);
}

void VibroController::UseBuildsPluginClass() {
    PluginClassInUse() = BOXING_VIBRATION_PLUGIN_CLASS;
}

void VibroController::Vibrate(std::int32_t milliseconds, std::string_view className) {
    if (!Storage::VibroEnabled() || className.empty()) {
        return;
    }
    try {
        Engine::Native::JavaClass::Open(className, "the vibration plugin")
            .CallStatic("vibrate", {milliseconds});
    } catch (const Engine::Native::NativeBridgeError& error) {
        Engine::Log::Error(error.what());
    }
}

}  // namespace BaseModule::Tools
