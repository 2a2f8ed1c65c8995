/*
 * Cuts a polygon into triangles by removing one corner at a time. Triangulate lists the point
 * indexes in V, in an order chosen by the sign of Area, then moves a window of three neighbouring
 * positions round that list; where Snip accepts them, the triangle is emitted and its middle index
 * dropped. A full run removes n - 2 corners, so a square gives six indexes.
 */
#include "base/tools/Triangulator.h"

#include <algorithm>
#include <limits>

namespace BaseModule::Tools {

using Engine::Vector2;

Triangulator::Triangulator(std::span<const Vector2> points)
    : m_points(points.begin(), points.end()) {}

std::vector<std::int32_t> Triangulator::Triangulate() const {
    std::vector<std::int32_t> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) {
        return indices;
    }

    // V always runs counter-clockwise, so that every ear found is counter-clockwise too.
    std::vector<int> V(static_cast<std::size_t>(n));
    if (Area() > 0.0f) {
        for (int i = 0; i < n; ++i) {
            V[static_cast<std::size_t>(i)] = i;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            V[static_cast<std::size_t>(i)] = (n - 1) - i;
        }
    }

    int nv = n;
    // Each corner gets two chances per ear: once they are used up without an ear, the outline is
    // not simple and the search gives up.
    int count = 2 * nv;
    int v = nv - 1;
    while (nv > 2) {
        if (count <= 0) {
            return indices;
        }
        --count;

        // The window moves on by one position per pass. After a removal the old v already names
        // the corner that followed it, or lies past the end and wraps to 0.
        int u = v;
        if (u >= nv) {
            u = 0;
        }
        v = u + 1;
        if (v >= nv) {
            v = 0;
        }
        int w = v + 1;
        if (w >= nv) {
            w = 0;
        }

        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[static_cast<std::size_t>(u)]);
            indices.push_back(V[static_cast<std::size_t>(v)]);
            indices.push_back(V[static_cast<std::size_t>(w)]);
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }

    // Reversing the whole list turns each triple clockwise and puts the last triangle first: 3, 0,
    // 1, 1, 2, 3 becomes 3, 2, 1, 1, 0, 3.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float A = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++) {
        const Vector2 pval = m_points[static_cast<std::size_t>(p)];
        const Vector2 qval = m_points[static_cast<std::size_t>(q)];
        // Starting p at the last point closes the outline. The square (0,0), (1,0), (1,1), (0,1)
        // sums to 2, so its area is 1.
        A += pval.x * qval.y - qval.x * pval.y;
    }
    return A * 0.5f;
}

bool Triangulator::Snip(int u, int v, int w, int n, std::span<const int> V) const {
    const auto at = [&](int position) {
        return m_points[static_cast<std::size_t>(V[static_cast<std::size_t>(position)])];
    };
    const Vector2 A = at(u);
    const Vector2 B = at(v);
    const Vector2 C = at(w);
    // Below the smallest positive float: a reflex or collinear corner, never an ear.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) <
        std::numeric_limits<float>::denorm_min()) {
        return false;
    }
    for (int p = 0; p < n; ++p) {
        // Corners are skipped by position, not by coordinates, so another entry lying exactly on a
        // corner counts as inside and rejects the ear.
        if (p == u || p == v || p == w) {
            continue;
        }
        if (InsideTriangle(A, B, C, at(p))) {
            return false;
        }
    }
    return true;
}

bool Triangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    const auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    // Expects a counter-clockwise triangle, which Snip has made sure of: a negative product puts P
    // to the right of an edge, hence outside.
    if (cross(C - B, P - B) < 0.0f) {
        return false;
    }
    return cross(A - C, P - C) >= 0.0f && cross(B - A, P - A) >= 0.0f;
}

}  // namespace BaseModule::Tools
