#include "platform/physics2d/PlaneMass.h"

namespace Engine {
namespace {

struct PieceMass {
    double area = 0.0;
    double centerX = 0.0;
    double centerY = 0.0;
    double inertia = 0.0;
};

// A fan of triangles from the first corner: for a triangle with one corner at the reference point
// and edges a and b, the area is a x b / 2, the centre (a + b) / 3 and the polar second moment
// about the reference A (a.a + a.b + b.b) / 6.
PieceMass MassOfPiece(const std::vector<Vector2>& piece) {
    PieceMass result;
    if (piece.size() < 3) {
        return result;
    }
    const double originX = piece[0].x;
    const double originY = piece[0].y;
    double firstX = 0.0;
    double firstY = 0.0;
    double moment = 0.0;
    for (std::size_t i = 1; i + 1 < piece.size(); ++i) {
        const double ax = piece[i].x - originX;
        const double ay = piece[i].y - originY;
        const double bx = piece[i + 1].x - originX;
        const double by = piece[i + 1].y - originY;
        const double area = 0.5 * (ax * by - ay * bx);
        result.area += area;
        firstX += area * (ax + bx) / 3.0;
        firstY += area * (ay + by) / 3.0;
        moment += area * (ax * ax + ax * bx + bx * bx + ay * ay + ay * by + by * by) / 6.0;
    }
    if (!(result.area > 0.0)) {
        return {};
    }
    const double offsetX = firstX / result.area;
    const double offsetY = firstY / result.area;
    result.centerX = originX + offsetX;
    result.centerY = originY + offsetY;
    result.inertia = moment - result.area * (offsetX * offsetX + offsetY * offsetY);
    return result;
}

}  // namespace

PlaneMass MassOf(const std::vector<std::vector<Vector2>>& pieces) {
    std::vector<PieceMass> masses;
    PlaneMass total;
    for (const auto& piece : pieces) {
        const PieceMass mass = MassOfPiece(piece);
        if (mass.area > 0.0) {
            masses.push_back(mass);
            total.mass += mass.area;
            total.centerX += mass.area * mass.centerX;
            total.centerY += mass.area * mass.centerY;
        }
    }
    if (!(total.mass > 0.0)) {
        return {};
    }
    total.centerX /= total.mass;
    total.centerY /= total.mass;
    for (const PieceMass& mass : masses) {
        const double dx = mass.centerX - total.centerX;
        const double dy = mass.centerY - total.centerY;
        total.inertia += mass.inertia + mass.area * (dx * dx + dy * dy);
    }
    return total;
}

}  // namespace Engine
