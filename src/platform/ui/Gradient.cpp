/*
 * Evaluates a colour at a point in time from two independent lists of keys, one for colour and one
 * for alpha. SetKeys, which the constructors also go through, sorts both lists, and Sample relies
 * on that order when it looks for the two keys around the time.
 */
#include "platform/ui/Gradient.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of `keys` at `time`, read from each key through `valueOf`, mixed by `lerp`.
template <class Key, class Value, class ValueOf, class Lerp>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value none,
             ValueOf valueOf, Lerp lerp) {
    if (keys.empty()) {
        return none;
    }
    if (time <= keys.front().time) {
        return valueOf(keys.front());
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& after = keys[i];
        if (time > after.time) {
            continue;
        }
        const Key& before = keys[i - 1];
        const float span = after.time - before.time;
        if (mode == GradientMode::Fixed || span <= 0.0f) {
            return valueOf(after);
        }
        // Alpha 0.2 at time 0 and 1.0 at time 0.5, sampled at 0.25, give a fraction of 0.5 and so
        // 0.6.
        return lerp(valueOf(before), valueOf(after), (time - before.time) / span);
    }
    return valueOf(keys.back());
}

}  // namespace

Gradient::Gradient()
    : Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    // Every comparison with NaN is false, so it would slip past the range checks in Sample.
    if (std::isnan(time)) {
        time = 0.0f;
    }
    Color color = Sample(
        _colorKeys, time, _mode, Color::White(),
        [](const GradientColorKey& key) { return key.color; },
        [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
    // Replaces whatever alpha the colour keys carried.
    color.a = Sample(
        _alphaKeys, time, _mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; },
        [](float a, float b, float t) { return a + (b - a) * t; });
    return color;
}

}  // namespace Engine::UI
