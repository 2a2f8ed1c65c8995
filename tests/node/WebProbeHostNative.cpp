/*
 * Runs frames in the program's own loop; no fetch table exists.
 */
#include "WebProbeHost.h"

int RunFramesOnHostLoop(const ProbeFrame& frame) {
    return RunFramesInOwnLoop(frame);
}

std::optional<std::size_t> HostFetchesLeft() {
    return std::nullopt;
}
