#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/WorldService.h"

namespace Engine {
class World;
}

namespace Engine::UI {

class Canvas;

// Every canvas that is enabled on an active object, kept as canvases come and go, so that finding
// the canvases to draw or to hit (several times a frame: the pointer, the controls asking whether
// a finger would reach them, the renderer) does not walk the whole scene. In no particular order:
// CanvasesInDrawOrder sorts them.
class CanvasRegistry : public WorldService {
public:
    explicit CanvasRegistry(World& /*world*/) {}

    void Add(Canvas& canvas);
    void Remove(const Canvas& canvas);
    const std::vector<Handle<Canvas>>& Enabled() const { return _enabled; }

private:
    std::vector<Handle<Canvas>> _enabled;
};

}  // namespace Engine::UI
