#include "base/tools/LimitsInt.h"

#include <limits>

#include "platform/math/Random.h"

namespace BaseModule::Tools {

float LimitsInt::Avarage() const {
    // In 64 bits, so that the sum of two large ends cannot overflow.
    const std::int64_t sum = static_cast<std::int64_t>(min) + max;
    return static_cast<float>(sum / 2);
}

std::int32_t LimitsInt::Random() const {
    if (max <= min) {
        return min;
    }
    Engine::Random& random = Engine::Random::Shared();
    const std::int64_t span = static_cast<std::int64_t>(max) - min + 1;
    if (span <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(min + random.Range(0, static_cast<std::int32_t>(span)));
    }
    // Wider than the generator's bounded draw: two 16-bit halves make a uniform 32-bit offset,
    // and offsets past the range are drawn again (at most half of them).
    for (;;) {
        const std::int64_t offset =
            static_cast<std::int64_t>(random.Range(0, 1 << 16)) * (1 << 16) +
            random.Range(0, 1 << 16);
        if (offset < span) {
            return static_cast<std::int32_t>(min + offset);
        }
    }
}

}  // namespace BaseModule::Tools
