/*
 * Works out a label's screen box, colour and font size from its layout rectangle and scale, giving
 * up early when nothing would show.
 */
#include "platform/backends/sdl/LabelPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/VertexColor.h"

namespace Engine::Sdl {

std::optional<LabelPlacement> LabelPlacement::Of(const UI::TextLabel& label) {
    LabelPlacement placement;
    placement.color = UI::ToColor32(Color::Scale(label.Color(), label.StateTint()));
    if (label.Text().empty() || placement.color.a == 0) {
        return std::nullopt;
    }
    const Handle<UI::RectTransform> rect = label.GetRectTransform();
    if (!rect) {
        return std::nullopt;
    }
    const std::array<Vector3, 4> corners = rect->WorldCorners();
    // Starts from a real corner, not from zero, which would stretch the box to the origin. Taking
    // the extremes of all four gives an upright box even for a turned or mirrored label.
    placement.left = placement.right = corners[0].x;
    placement.bottom = placement.top = corners[0].y;
    for (const Vector3& corner : corners) {
        placement.left = std::min(placement.left, corner.x);
        placement.right = std::max(placement.right, corner.x);
        placement.bottom = std::min(placement.bottom, corner.y);
        placement.top = std::max(placement.top, corner.y);
    }
    const float scale = std::fabs(label.GetTransform().LossyScale().y);
    // Size 14 at scale 1.5 gives 21. A mirrored label has a negative scale, hence the absolute
    // value, and a tiny one still gets 1.
    placement.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(label.FontSize()) * scale)));
    return placement;
}

}  // namespace Engine::Sdl
