#pragma once

#include <chrono>
#include <cstdint>

namespace BaseModule::Tools {

class Utils {
public:
    Utils() = delete;

    // Whole seconds since 1970-01-01 00:00:00 UTC, now.
    static std::int32_t GetUnixSeconds();
    // The same at `now`, rounded toward zero.
    static std::int32_t GetUnixSeconds(std::chrono::system_clock::time_point now);
};

}  // namespace BaseModule::Tools
