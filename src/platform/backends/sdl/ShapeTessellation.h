#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/Vector3.h"

namespace Engine {
class ShapeRenderer;
}

namespace Engine::Sdl {

// A flat piece of a shape's surface, a triangle or a quad, in the shape's own space (its centre
// offset applied, the object's scale not). Normals are per corner, so that round shapes shade
// smoothly across their pieces.
struct SurfacePatch {
    std::array<Vector3, 4> positions;
    std::array<Vector3, 4> normals;
    std::uint8_t count = 4;
};

// Cuts a shape into patches. Pieces are kept small in the world (`scale` is the object's scale)
// so that drawing them back to front sorts a floor under what stands on it, piece by piece.
// Round shapes use a fixed number of pieces around: enough to look round at phone sizes.
class ShapeTessellation {
public:
    static constexpr int Segments = 16;
    static constexpr int Bands = 10;
    static constexpr int DiscSegments = 24;
    // The largest side of a piece of a flat face, in world units. Small against the parts of a
    // body that meet (a leg standing in its shoe): sorted whole, a face that another shape passes
    // through is drawn either over all of that shape or under all of it.
    static constexpr float LargestPiece = 0.1f;

    // Asked of each flat face of a box, before it is cut into pieces: whether it is drawn at all
    // (a face turned away from the camera is not). Centre and normal in the shape's own space.
    using FaceFilter = std::function<bool(Vector3 center, Vector3 normal)>;

    // Replaces `out` with the shape's patches.
    static void Tessellate(const ShapeRenderer& shape, Vector3 scale,
                           std::vector<SurfacePatch>& out, const FaceFilter& keepFace = {});
    // Whether the shape is closed, so that pieces facing away from the camera are hidden.
    static bool IsClosed(const ShapeRenderer& shape);
};

}  // namespace Engine::Sdl
