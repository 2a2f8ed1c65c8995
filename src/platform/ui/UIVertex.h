#pragma once

#include <array>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine::UI {

// One vertex of a user-interface mesh. Positions are in the graphic's own space (its pivot at the
// origin); the renderer applies the object's Transform. Normal and tangent are carried for
// effects that want them; the screen overlay does not light anything.
struct UIVertex {
    Vector3 position;
    Vector3 normal{0.0f, 0.0f, -1.0f};
    std::array<float, 4> tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector2 uv2;
    Vector2 uv3;

    bool operator==(const UIVertex&) const = default;
};

}  // namespace Engine::UI
