#pragma once

#include <optional>

#include "platform/math/Color.h"

namespace Engine::UI {
class TextLabel;
}

namespace Engine::Sdl {

// Where and how large a label's text is set: its rectangle on the screen (pixels, bottom-left
// origin) and the font's pixel size with every scale above the label applied (the canvas
// scaler's factor, a scale animated on the way). Nothing when there is nothing to see: no text,
// a colour that is fully see-through, no layout rectangle.
struct LabelPlacement {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    int pixelSize = 1;
    Color32 color;

    static std::optional<LabelPlacement> Of(const UI::TextLabel& label);
};

}  // namespace Engine::Sdl
