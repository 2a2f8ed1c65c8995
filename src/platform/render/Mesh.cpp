/*
 * Stores a mesh's geometry and keeps its arrays in step with each other. Each setter checks the
 * incoming array against the ones already held, and only then moves it in and calls Changed, so a
 * refused call leaves both data and version as they were. Because triangles and channels are
 * checked against the current vertices, a mesh is built vertices first.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Engine {

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
    const std::size_t count = vertices.size();
    if (!_triangles.empty()) {
        // The highest index alone decides whether every triangle still fits. SetTriangles lets no
        // negative index in, so the cast below keeps its value.
        const std::int32_t highest = *std::max_element(_triangles.begin(), _triangles.end());
        if (static_cast<std::size_t>(highest) >= count) {
            ReportError(std::to_string(count) + " vertices are too few for triangle index " +
                        std::to_string(highest) + "; clear the mesh before giving it fewer");
            return false;
        }
    }
    for (auto [size, channel] :
         {std::pair{_uv.size(), "texture coordinates"}, std::pair{_colors.size(), "colours"}}) {
        // An empty channel fits any count, but a filled one pins it: with 4 texture coordinates
        // held, 5 vertices are refused.
        if (size != 0 && size != count) {
            ReportError(std::to_string(count) + " vertices do not match its " +
                        std::to_string(size) + " " + channel +
                        "; clear the mesh before changing the vertex count");
            return false;
        }
    }
    _vertices = std::move(vertices);
    Changed();
    RecalculateBounds();
    return true;
}

bool Mesh::SetTriangles(std::vector<std::int32_t> triangles) {
    // An empty list passes this and the loop below, so it removes all triangles and leaves the
    // vertices alone.
    if (triangles.size() % 3 != 0) {
        ReportError("a triangle list of " + std::to_string(triangles.size()) +
                    " indexes is not a multiple of 3");
        return false;
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const std::int32_t index = triangles[i];
        if (index < 0 || static_cast<std::size_t>(index) >= _vertices.size()) {
            ReportError("triangle index " + std::to_string(index) + " at position " +
                        std::to_string(i) + " is outside its " + std::to_string(_vertices.size()) +
                        " vertices");
            return false;
        }
    }
    _triangles = std::move(triangles);
    Changed();
    return true;
}

bool Mesh::SetUv(std::vector<Vector2> uv) {
    if (!FitsVertexCount(uv.size(), "texture coordinates")) {
        return false;
    }
    _uv = std::move(uv);
    Changed();
    return true;
}

bool Mesh::SetColors32(std::vector<Color32> colors) {
    if (!FitsVertexCount(colors.size(), "colours")) {
        return false;
    }
    _colors = std::move(colors);
    Changed();
    return true;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // The box starts on the first vertex, not at the origin, which would otherwise be drawn in:
    // vertices from x 5 to 7 would measure as 0 to 7.
    _bounds = Engine::Bounds{_vertices.front(), {}};
    for (const Vector3& vertex : _vertices) {
        _bounds.Encapsulate(vertex);
    }
}

// With triangles and channels gone, nothing is left for SetVertices to compare against, so it then
// accepts any count.
void Mesh::Clear() {
    _vertices.clear();
    _triangles.clear();
    _uv.clear();
    _colors.clear();
    _bounds = {};
    Changed();
}

void Mesh::Changed() {
    // Counted across all meshes, so that a mesh made where a freed one lived never repeats the
    // version a renderer kept for the old one.
    static std::uint64_t changes = 0;
    // Incrementing first makes 1 the lowest version given out, so 0 marks a mesh that has not been
    // changed since it was made.
    _version = ++changes;
}

bool Mesh::FitsVertexCount(std::size_t channelSize, const char* channel) const {
    if (channelSize == 0 || channelSize == _vertices.size()) {
        return true;
    }
    ReportError(std::to_string(channelSize) + " " + channel + " do not match its " +
                std::to_string(_vertices.size()) + " vertices");
    return false;
}

void Mesh::ReportError(const std::string& problem) const {
    Log::Error("Mesh \"" + name + "\": " + problem);
}

}  // namespace Engine
