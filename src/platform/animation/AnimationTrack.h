#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// What a track writes: one component of a local transform value, or a named channel that another
// component reads back from the animator (the alpha of a HUD element, say).
enum class TrackProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalRotationX,
    LocalRotationY,
    LocalRotationZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Channel,
};

struct AnimationKey {
    float time = 0.0f;
    float value = 0.0f;
};

// A keyframed float curve over a state's local time, linear between keys and held before the first
// and after the last. `target` indexes the controller's list of child paths, `channel` its list of
// channel names; each is -1 when it does not apply.
struct AnimationTrack {
    std::string path;
    std::string property;
    TrackProperty kind = TrackProperty::Channel;
    int target = -1;
    int channel = -1;
    std::vector<AnimationKey> keys;  // non-empty, in time order

    // `hint` is where the last evaluation found its keys: a state's time mostly moves on by less
    // than a key's span, so the search starts there and leaves the new place. Whatever the hint,
    // the value is the same.
    float Evaluate(float time, std::uint32_t& hint) const;
    float Evaluate(float time) const {
        std::uint32_t hint = 0;
        return Evaluate(time, hint);
    }
};

}  // namespace Engine
