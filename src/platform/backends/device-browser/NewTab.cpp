#include <emscripten.h>

#include "platform/device/BrowserHandOff.h"
#include "platform/device/OpenableAddress.h"

namespace Engine {
namespace {

// 1 once the browser was asked for the tab, 0 where there is no window (node). With "noopener"
// the new page cannot reach this one, and window.open returns null whether or not a blocker
// stopped it, so nothing more can be known.
// The body is JavaScript, which clang-format would respace into other operators.
// clang-format off
EM_JS(int, boxing_open_in_new_tab, (const char* address), {
    if (typeof window === "undefined" || typeof window.open !== "function") return 0;
    try {
        window.open(UTF8ToString(address), "_blank", "noopener");
    } catch (error) {
        console.error("boxing: window.open failed: " + error);
        return 0;
    }
    return 1;
});
// clang-format on

}  // namespace

std::string HandToBrowser(std::string_view address, const std::string& /*opener*/) {
    const std::string text(address);
    if (boxing_open_in_new_tab(text.c_str()) == 0) {
        return "no browser window to open \"" + EscapeControlCharacters(address) + "\" in";
    }
    return {};
}

}  // namespace Engine
