#pragma once

#include <memory>
#include <utility>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace Engine {

// Gives its scene object the mesh that the object's mesh renderer draws. A copy made by
// Instantiate shares the same mesh.
class MeshFilter : public ComponentOf<MeshFilter> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("mesh", _mesh);
    }

    const std::shared_ptr<Engine::Mesh>& Mesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Engine::Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Engine::Mesh> _mesh;
};

}  // namespace Engine
