#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace BaseModule::Tools {

// Before its first frame, shrinks its object's polygon collider to 0.8 of its size about the
// local origin and gives the object's mesh filter a flat mesh filling the shrunk outline, at
// z -0.2 (just in front of the collider's plane) with texture coordinates equal to local x and y.
// It needs a polygon collider, a mesh filter and a mesh renderer on the same object; the shrink
// happens again each time a copy starts.
//
// The outline is the collider's first path; further paths are left out of the mesh (with a
// warning), since one mesh of one outline cannot hold them.
class ColliderToMesh : public Engine::ComponentOf<ColliderToMesh> {
public:
    ColliderToMesh() = default;

    static constexpr float ShrinkFactor = 0.8f;
    static constexpr float MeshDepth = -0.2f;

protected:
    void Start() override;

private:
    void ReportMissing(const std::string& partner) const;

    Engine::Handle<Engine::PolygonCollider2D> pc2;
};

}  // namespace BaseModule::Tools
