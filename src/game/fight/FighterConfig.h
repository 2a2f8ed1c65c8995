#pragma once

#include <cstdint>

// A fighter's configuration asset: what it starts a fight with.
struct FighterConfig {
    std::int32_t health = 0;
    std::int32_t damage = 0;
};
