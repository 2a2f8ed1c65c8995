#pragma once

#include <array>
#include <optional>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace Engine::UI {
class TextLabel;
}

namespace Engine::Sdl {

struct LabelPlacement;

// How a label's outline (a TextOutline beside it) is set: the text again in the outline's colour,
// shifted by each of `offsets` in screen pixels (the sides and the corners, the distance scaled
// as the font is), under the text itself. Nothing without an enabled outline, or when the outline
// is not to be seen.
struct OutlinePlacement {
    Color32 color;
    std::array<Vector2, 8> offsets;

    static std::optional<OutlinePlacement> Of(const UI::TextLabel& label,
                                              const LabelPlacement& text);
};

}  // namespace Engine::Sdl
