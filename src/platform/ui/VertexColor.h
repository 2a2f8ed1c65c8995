#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/math/Color.h"

namespace Engine::UI {

// Meshes store 8-bit colours. A channel is clamped to 0..1, scaled by 255 and rounded to the
// nearest integer with halves going to the even neighbour, so that a colour survives a round trip
// and effects that recolour vertices agree to the bit with the reference behaviour.
inline std::uint8_t ToColorChannel(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    const float scaled = std::clamp(value, 0.0f, 1.0f) * 255.0f;
    return static_cast<std::uint8_t>(std::nearbyint(scaled));
}

inline Color32 ToColor32(Color color) {
    return {ToColorChannel(color.r), ToColorChannel(color.g), ToColorChannel(color.b),
            ToColorChannel(color.a)};
}

inline Color ToColor(Color32 color) {
    return {static_cast<float>(color.r) / 255.0f, static_cast<float>(color.g) / 255.0f,
            static_cast<float>(color.b) / 255.0f, static_cast<float>(color.a) / 255.0f};
}

// An 8-bit colour under a tint; white leaves it as it is, to the bit.
inline Color32 Tinted(Color32 color, Color tint) {
    if (tint == Color::White()) {
        return color;
    }
    return ToColor32(Color::Scale(ToColor(color), tint));
}

}  // namespace Engine::UI
