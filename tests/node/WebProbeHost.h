#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <thread>

// What the web probe needs of the program's host: how its frames are run, and what the host has
// kept of its fetches.

// One frame: nothing to go on, or the program's exit code.
using ProbeFrame = std::function<std::optional<int>()>;

// Runs `frame` in a loop of the program's own, never handing control back to the host (as the
// headless game does), until it gives an exit code, which is returned.
inline int RunFramesInOwnLoop(const ProbeFrame& frame) {
    for (;;) {
        if (const std::optional<int> code = frame()) {
            return *code;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs `frame` as the host runs a program's frames: natively the program's own loop; under a
// JavaScript host one frame per turn of its event loop, the program ending with the exit code
// (this then never returns).
int RunFramesOnHostLoop(const ProbeFrame& frame);

// The fetches that the JavaScript host still keeps in its table; nothing where there is no such
// table.
std::optional<std::size_t> HostFetchesLeft();
