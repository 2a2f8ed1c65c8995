/*
 * Switches the target by the page's clipped screen rectangle, checked on each update.
 */
#include "game/gallery/PageVisibility.h"

#include <optional>

#include "platform/render/ScreenClip.h"

namespace Gallery {

void PageVisibility::Update() {
    if (!page || !target) {
        return;
    }
    Engine::Rect shown = page->ScreenRect();
    if (const std::optional<Engine::Rect> clip = Engine::ScreenClipOf(page->Owner())) {
        shown = Engine::Rect::Intersection(shown, *clip);
    }
    // Both sides must reach one pixel: a strip 0.5 wide and 800 high counts as hidden.
    const bool visible = shown.width >= 1.0f && shown.height >= 1.0f;
    if (target->ActiveSelf() != visible) {
        target->SetActive(visible);
    }
}

}  // namespace Gallery
