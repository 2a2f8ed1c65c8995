#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Engine::UI {

// Rings the glyphs of the text label on the same object with a colour, so that the text reads
// against whatever is behind it, light or dark: the renderer sets the text in this colour at
// `distance` canvas units around it before setting the text itself. The outline fades with the
// label: its opacity is its own times the label's. A label that a mesh effect colours is drawn
// without its outline, whose single colour would hide the effect's.
class TextOutline : public ComponentOf<TextOutline> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("color", color);
        v.Field("distance", distance);
    }

    TextOutline() = default;

    Engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    float distance = 2.0f;
};

}  // namespace Engine::UI
