#pragma once

#include <cmath>
#include <limits>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UIMesh.h"
#include "platform/ui/VertexColor.h"

namespace Engine::UI {

namespace MeshColorDetail {

inline float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

inline Vector2 Flat(const UIVertex& vertex) {
    return {vertex.position.x, vertex.position.y};
}

}  // namespace MeshColorDetail

// The colour a graphic's mesh has at a point of its own space: blended from the corners of the
// triangle the point lies in, or the colour of the nearest vertex when it lies in none (between
// the letter boxes of a text label, say). White for a mesh without vertices. This is how text,
// which the renderer sets with its own glyphs, takes the colours a mesh effect gave its mesh.
// Inline: the window module that uses it is loaded beside the executable.
inline Color32 MeshColorAt(const UIMesh& mesh, Vector2 point) {
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const UIVertex& a = mesh.vertices[mesh.triangles[t]];
        const UIVertex& b = mesh.vertices[mesh.triangles[t + 1]];
        const UIVertex& c = mesh.vertices[mesh.triangles[t + 2]];
        const float area =
            MeshColorDetail::Cross(MeshColorDetail::Flat(b) - MeshColorDetail::Flat(a),
                                   MeshColorDetail::Flat(c) - MeshColorDetail::Flat(a));
        if (std::fabs(area) < 1e-12f) {
            continue;
        }
        // Barycentric weights; all of one sign (with the area's) inside or on the edges.
        const float wa = MeshColorDetail::Cross(MeshColorDetail::Flat(b) - point,
                                                MeshColorDetail::Flat(c) - point) /
                         area;
        const float wb = MeshColorDetail::Cross(MeshColorDetail::Flat(c) - point,
                                                MeshColorDetail::Flat(a) - point) /
                         area;
        const float wc = 1.0f - wa - wb;
        if (wa < 0.0f || wb < 0.0f || wc < 0.0f) {
            continue;
        }
        const Color ca = ToColor(a.color);
        const Color cb = ToColor(b.color);
        const Color cc = ToColor(c.color);
        return ToColor32({ca.r * wa + cb.r * wb + cc.r * wc, ca.g * wa + cb.g * wb + cc.g * wc,
                          ca.b * wa + cb.b * wb + cc.b * wc, ca.a * wa + cb.a * wb + cc.a * wc});
    }
    Color32 nearest{255, 255, 255, 255};
    float best = std::numeric_limits<float>::infinity();
    for (const UIVertex& vertex : mesh.vertices) {
        const float distance = (MeshColorDetail::Flat(vertex) - point).SqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = vertex.color;
        }
    }
    return nearest;
}

}  // namespace Engine::UI
