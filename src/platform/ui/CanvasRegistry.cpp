/*
 * Holds handles to the enabled canvases, each at most once and matched by id, so that a repeated
 * Add changes nothing and removing an absent canvas does nothing.
 */
#include "platform/ui/CanvasRegistry.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace Engine::UI {

void CanvasRegistry::Add(Canvas& canvas) {
    const bool known =
        std::any_of(_enabled.begin(), _enabled.end(),
                    [&](const Handle<Canvas>& held) { return held.Id() == canvas.Id(); });
    if (!known) {
        _enabled.emplace_back(canvas);
    }
}

void CanvasRegistry::Remove(const Canvas& canvas) {
    std::erase_if(_enabled, [&](const Handle<Canvas>& held) { return held.Id() == canvas.Id(); });
}

}  // namespace Engine::UI
