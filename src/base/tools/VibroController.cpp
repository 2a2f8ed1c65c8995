#include "base/tools/VibroController.h"

#include "base/tools/Storage.h"
#include "platform/core/Log.h"
#include "platform/native/JavaClass.h"
#include "platform/native/NativeBridgeError.h"

namespace BaseModule::Tools {

void VibroController::Vibrate(std::int32_t milliseconds) {
    Vibrate(milliseconds, BOXING_VIBRATION_PLUGIN_CLASS);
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
