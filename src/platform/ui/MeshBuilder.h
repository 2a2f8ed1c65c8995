#pragma once

#include <array>
#include <vector>

#include "platform/ui/UIMesh.h"
#include "platform/ui/UIVertex.h"

namespace Engine::UI {

// Builder for a graphic's mesh: the graphic fills it, then every mesh effect on the object may
// read and rewrite it before it becomes the graphic's UIMesh.
//
// Triangles are kept as given, even when they name a vertex that is added only later or never;
// those that still name a missing vertex when the mesh is read out are left out, so that an effect
// cannot hand the renderer an index past the end.
class MeshBuilder {
public:
    int CurrentVertCount() const { return static_cast<int>(_vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(_triangles.size() * 3); }

    void Clear();
    void AddVert(const UIVertex& vertex);
    void AddTriangle(int index0, int index1, int index2);
    // Four corners in order around the quad; two triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const std::array<UIVertex, 4>& corners);

    // Out-of-range indices are ignored: reading gives a default vertex, writing does nothing.
    UIVertex Vertex(int index) const;
    void SetVertex(int index, const UIVertex& vertex);

    // Every triangle written out as its three vertices, in triangle order.
    std::vector<UIVertex> VertexStream() const;
    void FillMesh(UIMesh& mesh) const;

private:
    bool IsValid(const std::array<int, 3>& triangle) const;

    std::vector<UIVertex> _vertices;
    std::vector<std::array<int, 3>> _triangles;
};

}  // namespace Engine::UI
