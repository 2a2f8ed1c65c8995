#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace BaseModule::Pool {

// The marker every pooled copy carries: which pool made it, and whether it waits there now.
class PoolObject : public Engine::ComponentOf<PoolObject> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("poolId", poolId);
        v.Field("inPool", inPool);
    }

    PoolObject() = default;

    std::int32_t poolId = 0;
    // True while the copy waits in its pool, false while it is handed out.
    bool inPool = false;
};

}  // namespace BaseModule::Pool
