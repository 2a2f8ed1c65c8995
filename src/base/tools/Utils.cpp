#include "base/tools/Utils.h"

namespace BaseModule::Tools {

std::int32_t Utils::GetUnixSeconds() {
    return GetUnixSeconds(std::chrono::system_clock::now());
}

std::int32_t Utils::GetUnixSeconds(std::chrono::system_clock::time_point now) {
    // duration_cast truncates toward zero, before and after 1970 alike.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    return static_cast<std::int32_t>(seconds);
}

}  // namespace BaseModule::Tools
