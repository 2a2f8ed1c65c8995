#pragma once

#include <cstdint>

namespace BaseModule::Pool {

// Pool ids are plain integers; a game may name its own here.
enum class PoolObjectType : std::int32_t {};

}  // namespace BaseModule::Pool
