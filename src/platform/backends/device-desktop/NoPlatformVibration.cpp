#include "platform/device/PlatformVibration.h"

namespace Engine {

// A desktop vibrates only through a plugin, if the build names one.
bool PlatformVibration::Exists() {
    return false;
}

void PlatformVibration::Vibrate(std::int32_t /*milliseconds*/) {}

}  // namespace Engine
