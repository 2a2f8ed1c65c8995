/*
 * Collects vertices and index triples, then reads them out as a flat run of vertices or as an
 * indexed UIMesh. Both read-outs test each triangle against the vertex count of that moment and
 * leave the builder unchanged.
 */
#include "platform/ui/MeshBuilder.h"

namespace Engine::UI {

void MeshBuilder::Clear() {
    _vertices.clear();
    _triangles.clear();
}

void MeshBuilder::AddVert(const UIVertex& vertex) {
    _vertices.push_back(vertex);
}

void MeshBuilder::AddTriangle(int index0, int index1, int index2) {
    _triangles.push_back({index0, index1, index2});
}

void MeshBuilder::AddQuad(const std::array<UIVertex, 4>& corners) {
    // Taken before the corners go in, so that the indices name this quad's own vertices: with 4
    // vertices already held, the triangles are (4, 5, 6) and (6, 7, 4).
    const int first = CurrentVertCount();
    for (const UIVertex& corner : corners) {
        AddVert(corner);
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

UIVertex MeshBuilder::Vertex(int index) const {
    if (index < 0 || index >= CurrentVertCount()) {
        return {};
    }
    return _vertices[static_cast<std::size_t>(index)];
}

void MeshBuilder::SetVertex(int index, const UIVertex& vertex) {
    if (index < 0 || index >= CurrentVertCount()) {
        return;
    }
    _vertices[static_cast<std::size_t>(index)] = vertex;
}

bool MeshBuilder::IsValid(const std::array<int, 3>& triangle) const {
    for (const int index : triangle) {
        if (index < 0 || index >= CurrentVertCount()) {
            return false;
        }
    }
    return true;
}

// Shared vertices are repeated, so a quad's 4 vertices come out as 6. Skipped triangles make the
// stream shorter than CurrentIndexCount().
std::vector<UIVertex> MeshBuilder::VertexStream() const {
    std::vector<UIVertex> stream;
    stream.reserve(_triangles.size() * 3);
    for (const auto& triangle : _triangles) {
        if (!IsValid(triangle)) {
            continue;
        }
        for (const int index : triangle) {
            stream.push_back(_vertices[static_cast<std::size_t>(index)]);
        }
    }
    return stream;
}

void MeshBuilder::FillMesh(UIMesh& mesh) const {
    // Copied whole, unused vertices included, so the indices stay right without renumbering.
    mesh.vertices = _vertices;
    mesh.triangles.clear();
    mesh.triangles.reserve(_triangles.size() * 3);
    for (const auto& triangle : _triangles) {
        if (!IsValid(triangle)) {
            continue;
        }
        for (const int index : triangle) {
            mesh.triangles.push_back(static_cast<std::uint32_t>(index));
        }
    }
}

}  // namespace Engine::UI
