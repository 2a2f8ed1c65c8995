#include "platform/physics2d/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Floats carry 24 bits: a difference of coordinates near x is off by up to x * 6e-8, and a hull
// test multiplies two of them. A hundred times that keeps every corner clear of the noise.
constexpr double RoundingMarginPerUnit = 1e-5;

float Cross(Vector2 origin, Vector2 a, Vector2 b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// Without repeated corners, and without corners that lie on the line through their
// neighbours; repeated until nothing changes, since dropping one corner can straighten another.
std::vector<Vector2> Cleaned(std::vector<Vector2> points, float weldDistance) {
    const float weldSquared = weldDistance * weldDistance;
    bool changed = true;
    while (changed && points.size() >= 3) {
        changed = false;
        std::size_t i = 0;
        while (i < points.size() && points.size() >= 3) {
            const std::size_t n = points.size();
            const Vector2 previous = points[(i + n - 1) % n];
            const Vector2 current = points[i];
            const Vector2 next = points[(i + 1) % n];
            const bool repeated = (current - previous).SqrMagnitude() < weldSquared;
            // The corner's distance from the line through its neighbours.
            const float span = (next - previous).Magnitude();
            const bool straight =
                span > 0.0f && std::fabs(Cross(previous, current, next)) / span < weldDistance;
            if (repeated || straight) {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            } else {
                ++i;
            }
        }
    }
    if (points.size() < 3) {
        points.clear();
    }
    return points;
}

bool IsConvexCounterClockwise(const std::vector<Vector2>& points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) <= 0.0f) {
            return false;
        }
    }
    return true;
}

bool InsideOrOnTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Ear clipping of a counter-clockwise outline: a convex corner whose triangle holds no other
// corner is cut off, until three corners are left.
bool ClipEars(std::vector<Vector2> points, std::vector<std::vector<Vector2>>& triangles) {
    while (points.size() > 3) {
        const std::size_t n = points.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const Vector2 a = points[(i + n - 1) % n];
            const Vector2 b = points[i];
            const Vector2 c = points[(i + 1) % n];
            if (Cross(a, b, c) <= 0.0f) {
                continue;
            }
            // A corner on the ear's edge, or on one of its corners as where an outline touches
            // itself, keeps it from being cut: the cut might leave the outline.
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                if (j != i && j != (i + 1) % n && j != (i + n - 1) % n) {
                    empty = !InsideOrOnTriangle(a, b, c, points[j]);
                }
            }
            if (empty) {
                triangles.push_back({a, b, c});
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            return false;
        }
    }
    if (Cross(points[0], points[1], points[2]) > 0.0f) {
        triangles.push_back(points);
    }
    return true;
}

bool SegmentsMeet(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const float abC = Cross(a, b, c);
    const float abD = Cross(a, b, d);
    const float cdA = Cross(c, d, a);
    const float cdB = Cross(c, d, b);
    if (((abC > 0.0f && abD < 0.0f) || (abC < 0.0f && abD > 0.0f)) &&
        ((cdA > 0.0f && cdB < 0.0f) || (cdA < 0.0f && cdB > 0.0f))) {
        return true;
    }
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 point) {
        return Cross(p, q, point) == 0.0f && point.x >= std::min(p.x, q.x) &&
               point.x <= std::max(p.x, q.x) && point.y >= std::min(p.y, q.y) &&
               point.y <= std::max(p.y, q.y);
    };
    return onSegment(a, b, c) || onSegment(a, b, d) || onSegment(c, d, a) || onSegment(c, d, b);
}

// Whether two edges that are not neighbours cross or touch.
bool CrossesItself(const std::vector<Vector2>& points) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue;
            }
            if (SegmentsMeet(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

// A convex outline cut into fans from its first corner, each with at most `maxCorners` corners.
void Fan(const std::vector<Vector2>& points, std::size_t maxCorners,
         std::vector<std::vector<Vector2>>& pieces) {
    std::size_t start = 1;
    while (start + 1 < points.size()) {
        const std::size_t end = std::min(start + maxCorners - 2, points.size() - 1);
        std::vector<Vector2> piece{points[0]};
        piece.insert(piece.end(), points.begin() + static_cast<std::ptrdiff_t>(start),
                     points.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        pieces.push_back(std::move(piece));
        start = end;
    }
}

// Whether the simulation can take a piece as it is. It welds corners closer than its slop, wraps
// the rest in a hull computed in floats, and aborts on a hull of fewer than three corners or
// without area. So each corner must stand off the line through its neighbours by the weld
// distance, and by more than the rounding of floats as large as the piece's coordinates, or a
// sliver such as a triangle 360 long and a micrometre high turns into a line there.
bool IsSound(const std::vector<Vector2>& piece, const ConvexPieceLimits& limits) {
    const std::size_t n = piece.size();
    if (n < 3 || n > std::max<std::size_t>(limits.maxCorners, 3)) {
        return false;
    }
    double largest = 0.0;
    for (Vector2 corner : piece) {
        if (!std::isfinite(corner.x) || !std::isfinite(corner.y) ||
            std::fabs(corner.x) > limits.maxCoordinate ||
            std::fabs(corner.y) > limits.maxCoordinate) {
            return false;
        }
        largest = std::max({largest, std::fabs(double{corner.x}), std::fabs(double{corner.y})});
    }
    const double standOff = std::max(double{limits.weldDistance}, largest * RoundingMarginPerUnit);
    double doubleArea = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 previous = piece[(i + n - 1) % n];
        const Vector2 current = piece[i];
        const Vector2 next = piece[(i + 1) % n];
        const double edgeX = double{next.x} - previous.x;
        const double edgeY = double{next.y} - previous.y;
        const double span = std::hypot(edgeX, edgeY);
        const double cross =
            edgeX * (double{current.y} - previous.y) - edgeY * (double{current.x} - previous.x);
        // Counter-clockwise: each corner lies to the right of the line from its previous to its
        // next neighbour, looking along it.
        if (!(span > 0.0) || -cross / span < standOff) {
            return false;
        }
        const double apartX = double{current.x} - previous.x;
        const double apartY = double{current.y} - previous.y;
        if (apartX * apartX + apartY * apartY < standOff * standOff) {
            return false;
        }
        doubleArea += double{current.x} * next.y - double{next.x} * current.y;
    }
    return doubleArea * 0.5 >= limits.minArea;
}

bool AllFinite(const std::vector<Vector2>& outline) {
    return std::all_of(outline.begin(), outline.end(), [](Vector2 point) {
        return std::isfinite(point.x) && std::isfinite(point.y);
    });
}

}  // namespace

float DoubleSignedArea(const std::vector<Vector2>& outline) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 p = outline[i];
        const Vector2 q = outline[(i + 1) % outline.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum;
}

ConvexPieces SplitIntoConvexPieces(const std::vector<Vector2>& outline,
                                   const ConvexPieceLimits& limits) {
    ConvexPieces result;
    // Nothing sensible can be cut from a corner at infinity, and the tests below would not hold.
    if (!AllFinite(outline)) {
        result.complete = false;
        return result;
    }
    std::vector<Vector2> points = Cleaned(outline, limits.weldDistance);
    if (points.empty()) {
        return result;
    }
    if (DoubleSignedArea(points) < 0.0f) {
        std::reverse(points.begin(), points.end());
    }
    std::vector<std::vector<Vector2>> pieces;
    // A pentagram turns the same way at every corner too; only a simple outline is convex.
    const bool crosses = CrossesItself(points);
    if (!crosses && IsConvexCounterClockwise(points)) {
        Fan(points, std::max<std::size_t>(limits.maxCorners, 3), pieces);
    } else {
        result.complete = ClipEars(points, pieces) && !crosses;
    }
    // A sliver is dropped rather than handed on: the simulation would abort on it, and what it
    // covers is too thin to hold anything.
    for (std::vector<Vector2>& piece : pieces) {
        if (IsSound(piece, limits)) {
            result.pieces.push_back(std::move(piece));
        }
    }
    return result;
}

}  // namespace Engine
