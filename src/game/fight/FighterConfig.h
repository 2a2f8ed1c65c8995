#pragma once

#include <cstdint>

// A fighter's configuration asset: what it starts a fight with.
struct FighterConfig {
    std::int32_t health = 0;
    std::int32_t damage = 0;

    template <class V>
    void Fields(V& v) {
        v.Field("health", health);
        v.Field("damage", damage);
    }
};
