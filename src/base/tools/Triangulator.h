#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Vector2.h"

namespace BaseModule::Tools {

// Ear clipping of a simple polygon (its last point joins the first), whichever way it winds. The
// result winds every triangle clockwise (x to the right, y up). An outline that crosses itself or
// lies on a line runs out of attempts and yields the triangles found until then, in the order
// found.
class Triangulator {
public:
    explicit Triangulator(std::span<const Engine::Vector2> points);

    // Three indexes into the points per triangle; empty for fewer than three points.
    std::vector<std::int32_t> Triangulate() const;

private:
    // Positive when the points run counter-clockwise.
    float Area() const;
    // Whether corners u, v, w of the remaining polygon (the first n entries of V) are an ear: the
    // corner at v is convex and no other remaining point lies inside or on the triangle.
    bool Snip(int u, int v, int w, int n, std::span<const int> V) const;
    static bool InsideTriangle(Engine::Vector2 A, Engine::Vector2 B, Engine::Vector2 C,
                               Engine::Vector2 P);

    std::vector<Engine::Vector2> m_points;
};

}  // namespace BaseModule::Tools
