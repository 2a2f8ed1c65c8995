#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"

// What every target shares: the input as text, and a log that drops its lines, since a reader of
// bad input logs at every run and writing that out would be most of the time spent.
namespace Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void SilenceLog() {
    static const bool silenced = (Engine::Log::SetSink({}), true);
    static_cast<void>(silenced);
}

}  // namespace Fuzz
