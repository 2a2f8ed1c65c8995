#pragma once

#include <vector>

#include "platform/math/Color.h"

namespace Engine::UI {

struct GradientColorKey {
    Color color;
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    // Linear between neighbouring keys.
    Blend,
    // Each key's value holds from the key before it up to its own time.
    Fixed
};

// A colour over time 0..1, given by colour keys and, separately, alpha keys. Before the first
// key and after the last, the value of that key holds; without keys a channel is white and
// opaque. Keys are kept in ascending time, whatever order they are given in.
class Gradient {
public:
    // White and opaque throughout.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace Engine::UI
