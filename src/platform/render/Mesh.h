#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

// Geometry to draw: vertex positions with optional texture coordinates and colours (one per
// vertex), and a triangle list of vertex indexes, three per triangle. A mesh is shared, not
// owned: mesh filters and whoever built it hold it by std::shared_ptr, and a copied scene object
// draws the same mesh.
//
// The mesh is always consistent: every setter checks its data against the rest and, when it does
// not fit, logs an error naming the mesh and keeps what it had. To rebuild a mesh with another
// vertex count, Clear() it first and then set vertices, triangles and the per-vertex channels.
class Mesh {
public:
    std::string name;

    const std::vector<Vector3>& Vertices() const { return _vertices; }
    // Also recalculates the bounds.
    bool SetVertices(std::vector<Vector3> vertices);

    const std::vector<std::int32_t>& Triangles() const { return _triangles; }
    bool SetTriangles(std::vector<std::int32_t> triangles);

    // Empty, or one entry per vertex.
    const std::vector<Vector2>& Uv() const { return _uv; }
    bool SetUv(std::vector<Vector2> uv);
    const std::vector<Color32>& Colors32() const { return _colors; }
    bool SetColors32(std::vector<Color32> colors);

    // The box around every vertex in the mesh's own space (zero at the origin when there are
    // none). SetBounds replaces it, e.g. for a mesh whose vertices a renderer moves; the next
    // RecalculateBounds or SetVertices measures the vertices again.
    const Engine::Bounds& Bounds() const { return _bounds; }
    // Changes at every change of vertices, triangles or channels, so that a renderer knows when to
    // upload the mesh again.
    std::uint64_t Version() const { return _version; }
    void SetBounds(const Engine::Bounds& bounds) { _bounds = bounds; }
    void RecalculateBounds();

    void Clear();

private:
    bool FitsVertexCount(std::size_t channelSize, const char* channel) const;
    void Changed();
    void ReportError(const std::string& problem) const;

    std::vector<Vector3> _vertices;
    std::vector<std::int32_t> _triangles;
    std::vector<Vector2> _uv;
    std::vector<Color32> _colors;
    Engine::Bounds _bounds;
    std::uint64_t _version = 0;
};

}  // namespace Engine
