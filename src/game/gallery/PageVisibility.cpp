#include "game/gallery/PageVisibility.h"

namespace Gallery {

void PageVisibility::Update() {
    if (!pager || !target) {
        return;
    }
    const bool shown = pager->CurrentPageIndex() == page;
    if (target->ActiveSelf() != shown) {
        target->SetActive(shown);
    }
}

}  // namespace Gallery
