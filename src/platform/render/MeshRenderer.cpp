/*
 * Measures a mesh renderer by the box stored on its mesh filter's mesh, so a box given through
 * SetBounds counts here too.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/MeshFilter.h"

namespace Engine {

std::optional<Engine::Bounds> MeshRenderer::LocalBounds() const {
    const Handle<MeshFilter> filter = GetComponent<MeshFilter>();
    if (!filter || !filter->Mesh()) {
        return std::nullopt;
    }
    return filter->Mesh()->Bounds();
}

}  // namespace Engine
