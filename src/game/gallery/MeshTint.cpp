/*
 * Writes one colour per vertex into the mesh, a single time; later changes to the colour field
 * have no effect.
 */
#include "game/gallery/MeshTint.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/VertexColor.h"

namespace Gallery {

void MeshTint::LateUpdate() {
    if (_tinted) {
        return;
    }
    const Engine::Handle<Engine::MeshFilter> filter = GetComponent<Engine::MeshFilter>();
    // The mesh may not exist yet, so the flag stays unset and the next update tries again.
    if (!filter || !filter->Mesh()) {
        return;
    }
    Engine::Mesh& mesh = *filter->Mesh();
    mesh.SetColors32(
        std::vector<Engine::Color32>(mesh.Vertices().size(), Engine::UI::ToColor32(color)));
    _tinted = true;
}

}  // namespace Gallery
