#pragma once

#include <vector>

#include "platform/math/Vector2.h"

namespace Engine {

// How flat pieces of density 1 carry their mass: the total (their area), its centre, and the
// inertia for turning about that centre. Worked out in doubles about each piece's own first
// corner, so that a small piece far from the origin keeps an inertia that floats would round to
// nothing.
struct PlaneMass {
    double mass = 0.0;
    double centerX = 0.0;
    double centerY = 0.0;
    double inertia = 0.0;
};

// The pieces are convex and counter-clockwise, as SplitIntoConvexPieces gives them.
PlaneMass MassOf(const std::vector<std::vector<Vector2>>& pieces);

}  // namespace Engine
