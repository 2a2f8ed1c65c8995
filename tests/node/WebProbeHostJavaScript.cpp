#include <emscripten.h>

#include <cstdlib>

#include "WebProbeHost.h"

namespace {

// clang-format off
EM_JS(int, boxing_probe_fetches_left, (), {
    return Module.boxingFetches ? Module.boxingFetches.entries.size : 0;
});
// clang-format on

void RunFrame(void* frame) {
    if (const std::optional<int> code = (*static_cast<const ProbeFrame*>(frame))()) {
        emscripten_cancel_main_loop();
        std::exit(*code);
    }
}

}  // namespace

int RunFramesOnHostLoop(const ProbeFrame& frame) {
    // The host's own pace; nothing after this call runs.
    emscripten_set_main_loop_arg(&RunFrame, const_cast<ProbeFrame*>(&frame), 0, 1);
    return 0;
}

std::optional<std::size_t> HostFetchesLeft() {
    return static_cast<std::size_t>(boxing_probe_fetches_left());
}
