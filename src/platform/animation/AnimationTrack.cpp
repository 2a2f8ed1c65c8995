/*
 * Evaluates a curve by trying the remembered key, then its successor, and only then a binary
 * search, before blending the two keys around the time.
 */
#include "platform/animation/AnimationTrack.h"

#include <algorithm>

namespace Engine {

float AnimationTrack::Evaluate(float time, std::uint32_t& hint) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (keys.size() == 1 || time <= keys.front().time) {
        return keys.front().value;
    }
    // The first key after `time`; keys with equal times make a step, the later one winning.
    const auto isNext = [&](std::size_t at) {
        // The range test comes first because the hint may be stale and point past this track's
        // keys.
        return at > 0 && at <= keys.size() && keys[at - 1].time <= time &&
               (at == keys.size() || keys[at].time > time);
    };
    std::size_t next = hint;
    if (!isNext(next)) {
        next = hint + std::size_t{1};
        if (!isNext(next)) {
            next = static_cast<std::size_t>(
                std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float at, const AnimationKey& key) { return at < key.time; }) -
                keys.begin());
        }
    }
    hint = static_cast<std::uint32_t>(next);
    if (next == keys.size()) {
        return keys.back().value;
    }
    const AnimationKey& before = keys[next - 1];
    const AnimationKey& after = keys[next];
    const float span = after.time - before.time;
    // With keys (1, 10) and (3, 20), time 1.5 gives t = 0.25 and the value 12.5.
    const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    return before.value + (after.value - before.value) * t;
}

}  // namespace Engine
