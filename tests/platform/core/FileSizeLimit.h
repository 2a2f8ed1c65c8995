#pragma once

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

namespace Engine::Testing {

// Runs `body` with every file this process writes limited to `bytes`, as on a disk that fills up
// part way, whoever runs the test: a write past the limit fails (EFBIG) instead of ending the
// process. Returns what `body` returns.
template <typename Body>
auto WithFileSizeLimit(rlim_t bytes, Body body) {
    rlimit previous{};
    if (::getrlimit(RLIMIT_FSIZE, &previous) != 0) {
        throw std::runtime_error("the file-size limit cannot be read");
    }
    rlimit limited = previous;
    limited.rlim_cur = bytes;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        std::signal(SIGXFSZ, previousHandler);
        throw std::runtime_error("the file-size limit cannot be set");
    }
    const auto result = body();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    return result;
}

}  // namespace Engine::Testing
