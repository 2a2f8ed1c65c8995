/*
 * Spreads the children evenly around the centre, and does so again only when their number changes.
 */
#include "game/gallery/RowLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace Gallery {

void RowLayout::LateUpdate() {
    const std::size_t count = Owner().ChildCount();
    if (count == _laidOut) {
        return;
    }
    // Three children at spacing 40 start at -40 and land on -40, 0 and 40.
    const float first = -spacing * static_cast<float>(count - 1) / 2.0f;
    for (std::size_t i = 0; i < count; ++i) {
        auto& rect = Engine::UI::RectTransform::Of(Owner().ChildAt(i));
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({first + spacing * static_cast<float>(i), 0.0f});
    }
    _laidOut = count;
}

}  // namespace Gallery
