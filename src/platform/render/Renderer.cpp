#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"

namespace Engine {

Engine::Bounds Renderer::Bounds() const {
    const Transform& transform = GetTransform();
    const std::optional<Engine::Bounds> local = LocalBounds();
    if (!local) {
        return {transform.Position(), {}};
    }
    const Vector3 min = local->Min();
    const Vector3 max = local->Max();
    // A rotated box is not axis-aligned any more; the box around all its corners is.
    Engine::Bounds world{transform.TransformPoint(min), {}};
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 point{(corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                            (corner & 4) != 0 ? max.z : min.z};
        world.Encapsulate(transform.TransformPoint(point));
    }
    return world;
}

}  // namespace Engine
