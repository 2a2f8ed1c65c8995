#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/backends/sdl/ShapeTessellation.h"
#include "platform/backends/sdl/ViewProjection.h"
#include "platform/backends/sdl/gles/GlMesh.h"
#include "platform/backends/sdl/gles/GlProgram.h"
#include "platform/backends/sdl/gles/GlScissor.h"
#include "platform/math/Color.h"

namespace Engine {
class Camera;
class Mesh;
class MeshRenderer;
class Renderer;
class SceneObject;
class ShapeRenderer;
class World;
}  // namespace Engine

namespace Engine::Sdl::Gles {

// The world as a camera sees it, on the GPU: each shape's surface is cut once into a vertex
// buffer in the shape's own space (shared by every shape of the same dimensions) and each mesh is
// uploaded when its version changes; per frame only a transform and a colour per renderer go
// over. The depth buffer hides what is behind; a higher sorting order is drawn over a lower one
// whatever the depth (the depth buffer is cleared between them), and see-through surfaces come
// after the solid ones of their order, farthest first.
//
// Lighting is per pixel, the same as the painter's per corner: a light fixed to the camera, from
// above and to the left, with an ambient share and light wrapping past the lit side.
class GlWorldPass {
public:
    explicit GlWorldPass(const GlFunctions& gl);

    void Draw(World& world, const Camera& camera, int width, int height);

private:
    // What decides a shape's surface in its own space.
    using ShapeKey = std::tuple<int, float, float, float, float, float, int, float, float, float>;
    struct CachedMesh {
        std::unique_ptr<GlMesh> mesh;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Item {
        int sortingOrder = 0;
        bool blended = false;
        float depth = 0.0f;
        std::uint32_t order = 0;
        const GlMesh* mesh = nullptr;
        std::array<float, 16> modelView{};
        std::array<float, 9> normal{};
        Engine::Color color;
        bool lit = true;
        // A closed shape's faces turned away from the camera are hidden behind its others, and
        // are left out before they are shaded; a mirroring scale turns its winding round.
        bool cull = false;
        bool mirrored = false;
        // Where it may draw (see ScreenClipOf); anywhere when empty.
        std::optional<ScissorRect> clip;
    };

    void Collect(const SceneObject& object);
    void AddShape(const ShapeRenderer& shape);
    void AddMesh(const MeshRenderer& renderer);
    const GlMesh& ShapeMesh(const ShapeRenderer& shape);
    void Forget();

    const GlFunctions& _gl;
    GlProgram _program;
    GLint _modelView;
    GLint _normalMatrix;
    GLint _projection;
    GLint _color;
    GLint _lit;
    GLint _orthographic;
    GLint _lightDirection;

    std::optional<ViewProjection> _view;
    GlScissor _scissor;
    int _height = 0;
    // The cut of the renderer being added.
    std::optional<ScissorRect> _clip;
    std::map<ShapeKey, CachedMesh> _shapes;
    std::unordered_map<const Mesh*, CachedMesh> _meshes;
    std::vector<Item> _items;
    std::vector<SurfacePatch> _patches;
    std::vector<WorldVertex> _vertices;
    std::uint64_t _frame = 0;
};

}  // namespace Engine::Sdl::Gles
