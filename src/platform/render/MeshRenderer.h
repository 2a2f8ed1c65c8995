#pragma once

#include "platform/render/Renderer.h"

namespace Engine {

// Draws the mesh of the mesh filter on the same scene object.
class MeshRenderer : public ComponentOf<MeshRenderer, Renderer> {
protected:
    std::optional<Engine::Bounds> LocalBounds() const override;
};

}  // namespace Engine
