/*
 * Works out the colour and the eight shifts with which a label's text is drawn again as its
 * outline, from the label's TextOutline and the pixel size its text was placed at. An empty result
 * means that there is no outline to draw.
 */
#include "platform/backends/sdl/OutlinePlacement.h"

#include <algorithm>

#include "platform/backends/sdl/LabelPlacement.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextOutline.h"
#include "platform/ui/VertexColor.h"

namespace Engine::Sdl {

std::optional<OutlinePlacement> OutlinePlacement::Of(const UI::TextLabel& label,
                                                     const LabelPlacement& text) {
    const Handle<UI::TextOutline> outline = label.GetComponent<UI::TextOutline>();
    if (!outline || !outline->Enabled() || outline->distance <= 0.0f ||
        label.HasActiveMeshEffect()) {
        return std::nullopt;
    }
    Color color = outline->color;
    // A label faded out takes its outline with it.
    color.a *= label.Color().a;
    OutlinePlacement placement;
    placement.color = UI::ToColor32(color);
    // Tested after the conversion to bytes, so an alpha too faint for a byte counts as unseen too.
    if (placement.color.a == 0) {
        return std::nullopt;
    }
    // With a distance of 2, a font size of 20 and 50 pixels on screen, the shift is 5 pixels. A
    // font size of 0 divides by 1 instead.
    const float distance = outline->distance * static_cast<float>(text.pixelSize) /
                           static_cast<float>(std::max(1, label.FontSize()));
    std::size_t next = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        // Nine steps less the centre fill exactly the eight offsets.
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                placement.offsets[next++] = {static_cast<float>(dx) * distance,
                                             static_cast<float>(dy) * distance};
            }
        }
    }
    return placement;
}

}  // namespace Engine::Sdl
