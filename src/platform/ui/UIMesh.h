#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/UIVertex.h"

namespace Engine::UI {

// What a graphic hands to the renderer: indexed triangles, three indices each, every index naming
// a vertex that exists.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> triangles;

    std::size_t TriangleCount() const { return triangles.size() / 3; }
};

}  // namespace Engine::UI
