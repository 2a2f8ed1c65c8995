#include "platform/animation/AnimationTrack.h"

#include <algorithm>

namespace Engine {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    // The first key after `time`; keys with equal times make a step, the later one winning.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time,
                         [](float at, const AnimationKey& key) { return at < key.time; });
    if (next == keys.end()) {
        return keys.back().value;
    }
    const AnimationKey& before = *(next - 1);
    const float span = next->time - before.time;
    const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    return before.value + (next->value - before.value) * t;
}

}  // namespace Engine
