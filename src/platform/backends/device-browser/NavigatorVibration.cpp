#include <emscripten.h>

#include "platform/device/PlatformVibration.h"

namespace Engine {
namespace {

// Browsers without a vibrator (a computer's; Safari) have no navigator.vibrate, and node has no
// navigator worth asking; a browser may also refuse before the player has touched the page.
// The body is JavaScript, which clang-format would respace into other operators.
// clang-format off
EM_JS(void, boxing_vibrate, (int milliseconds), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    try {
        navigator.vibrate(Math.max(0, milliseconds));
    } catch (error) {
    }
});
// clang-format on

}  // namespace

bool PlatformVibration::Exists() {
    return true;
}

void PlatformVibration::Vibrate(std::int32_t milliseconds) {
    boxing_vibrate(milliseconds);
}

}  // namespace Engine
