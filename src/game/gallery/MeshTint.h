#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace Gallery {

// Colours the mesh of its object's mesh filter once some other component has made it (a mesh
// made from a collider has no colours of its own and would be drawn grey).
class MeshTint : public Engine::ComponentOf<MeshTint> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("color", color);
    }

    Engine::Color color = Engine::Color::White();

protected:
    void LateUpdate() override;

private:
    bool _tinted = false;
};

}  // namespace Gallery
