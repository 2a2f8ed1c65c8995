/*
 * Start scales the collider's first path, writes it back, then builds a mesh from the same points
 * and gives it to the filter. Vertices, texture coordinates and the triangulator all take that one
 * list in the same order, which the triangle indices rely on.
 */
#include "base/tools/ColliderToMesh.h"

#include <memory>
#include <string>
#include <vector>

#include "base/tools/Triangulator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"

namespace BaseModule::Tools {

using Engine::Vector2;
using Engine::Vector3;

void ColliderToMesh::ReportMissing(const std::string& partner) const {
    Engine::Log::Error("ColliderToMesh on \"" + Name() + "\" needs a " + partner +
                       " on the same object");
}

void ColliderToMesh::Start() {
    pc2 = GetComponent<Engine::PolygonCollider2D>();
    if (!pc2) {
        ReportMissing("PolygonCollider2D");
        return;
    }
    if (pc2->PathCount() == 0) {
        Engine::Log::Warning("ColliderToMesh on \"" + Name() + "\": the collider has no path");
        return;
    }

    std::vector<Vector2> shrunk = pc2->GetPath(0);
    for (Vector2& point : shrunk) {
        // Scaling is about the local origin, so an outline drawn off-centre also moves towards it:
        // (1, 2) becomes (0.8, 1.6).
        point = point * ShrinkFactor;
    }
    pc2->SetPath(0, shrunk);
    // Path 0 now holds exactly these points, so a larger total means other paths have points too:
    // a 4-point outline with a 3-point hole totals 7. Those other paths keep their size.
    if (pc2->TotalPointCount() != shrunk.size()) {
        Engine::Log::Warning("ColliderToMesh on \"" + Name() + "\": only the first of " +
                             std::to_string(pc2->PathCount()) + " paths is drawn");
    }

    // The collider is shrunk whether or not there is a mesh to fill it.
    const Engine::Handle<Engine::MeshFilter> filter = GetComponent<Engine::MeshFilter>();
    if (!filter) {
        ReportMissing("MeshFilter");
        return;
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->name = Name();
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    vertices.reserve(shrunk.size());
    uv.reserve(shrunk.size());
    for (const Vector2 point : shrunk) {
        vertices.push_back({point.x, point.y, MeshDepth});
        uv.push_back(point);
    }
    const std::vector<std::int32_t> triangles = Triangulator(shrunk).Triangulate();

    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(triangles);
    mesh->SetUv(std::move(uv));
    filter->SetMesh(std::move(mesh));
}

}  // namespace BaseModule::Tools
