#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/Vector2.h"

namespace Engine {

// What the 2D simulation can collide with: convex polygons of at most `maxCorners` corners,
// none of them so small or thin that the simulation would weld its corners together.
struct ConvexPieceLimits {
    std::size_t maxCorners = 8;
    // Corners closer than this are one corner.
    float weldDistance = 0.005f;
    // Pieces with less area than this are dropped.
    float minArea = 1e-5f;
    // Pieces reaching farther from the origin are dropped: their area and inertia would not fit
    // in a float.
    float maxCoordinate = 1e7f;
};

// Cuts a closed outline (the last point joins the first; either winding) into convex pieces
// that cover it, each listed counter-clockwise. A convex outline stays whole, or is fanned from
// its first corner when it has too many corners; a concave one is cut into triangles by ear
// clipping. Repeated and collinear corners are dropped first, and pieces too thin or too small for
// the simulation (a corner nearer than `weldDistance` to the line through its neighbours) are
// dropped last, so every piece given can be simulated. An outline that crosses or touches itself,
// or has a corner that is not a finite number, is cut as far as the cutting goes, and `complete`
// is false: the pieces then need not match the outline.
struct ConvexPieces {
    std::vector<std::vector<Vector2>> pieces;
    bool complete = true;
};
ConvexPieces SplitIntoConvexPieces(const std::vector<Vector2>& outline,
                                   const ConvexPieceLimits& limits = {});

// Twice the signed area of an outline: positive when it runs counter-clockwise (y up).
float DoubleSignedArea(const std::vector<Vector2>& outline);

}  // namespace Engine
