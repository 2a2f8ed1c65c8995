#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/ShapeTessellation.h"
#include "platform/backends/sdl/ViewProjection.h"
#include "platform/math/Color.h"

namespace Engine {
class Camera;
class MeshRenderer;
class ShapeRenderer;
class World;
}  // namespace Engine

namespace Engine::Sdl {

// The world as a camera sees it, drawn the painter's way: every visible surface piece of every
// active renderer is taken into the camera's space, cut at the near plane, shaded, projected, and
// the pieces are drawn from the farthest to the nearest within each sorting order. There is no
// depth buffer to lean on, so pieces are sorted by their farthest corner, which keeps a floor
// piece under what stands on it.
//
// Shading is a light fixed to the camera, from above and to the left, so that the scene reads
// the same from any camera.
class WorldDrawing {
public:
    // Corners a piece can have after the near plane cuts it.
    static constexpr std::size_t MaxCorners = 8;

    void Append(World& world, const Camera& camera, Vector2 viewport, DrawList& out);

private:
    struct Corner {
        Vector3 view;
        Engine::Color color;
    };
    struct Face {
        int sortingOrder = 0;
        std::optional<ScissorRect> clip;
        float depth = 0.0f;
        std::uint8_t count = 0;
        std::array<DrawVertex, MaxCorners> corners;
    };
    struct SortKey {
        int sortingOrder;
        float depth;
        std::uint32_t index;
    };

    void AddShape(const ShapeRenderer& shape);
    void AddMesh(const MeshRenderer& mesh);
    void AddFace(const Corner* corners, std::size_t count, int sortingOrder);
    void Finish(DrawList& out);

    std::optional<ViewProjection> _view;
    // The cut of the renderer whose faces are being added (see ScreenClipOf), in screen pixels
    // from the top left, and the same as a scissor.
    std::optional<Rect> _clipArea;
    std::optional<ScissorRect> _clip;
    std::vector<SurfacePatch> _patches;
    std::vector<Vector3> _meshVertices;
    std::vector<Face> _faces;
    std::vector<SortKey> _keys;
};

}  // namespace Engine::Sdl
