#pragma once

#include <cstdint>

namespace Engine {

// The device's vibration where the platform itself offers it, with no plugin (a browser's
// navigator.vibrate). A desktop has none; a phone's lives in its vibration plugin, reached through
// the native bridge.
class PlatformVibration {
public:
    PlatformVibration() = delete;

    // Whether this build vibrates through the platform rather than a plugin.
    static bool Exists();
    // Vibrates for `milliseconds` (none below 0) where the device can; without a vibrator (a
    // computer's browser) or a host (node), nothing happens.
    static void Vibrate(std::int32_t milliseconds);
};

}  // namespace Engine
