/*
 * Cuts a shape into flat triangles and quads in the shape's own space, with a normal at each
 * corner. Tessellate empties the list and picks one builder by the shape's type; the builders only
 * append to it. Boxes and quads share one rectangle cutter, while spheres and capsules share one
 * routine that reads a common grid of unit directions. The object's scale is never applied to the
 * positions: it only decides into how many pieces a flat face or a capsule's tube is cut.
 */
#include "platform/backends/sdl/ShapeTessellation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/ShapeRenderer.h"

namespace Engine::Sdl {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Unit directions of a sphere's grid, from the top pole (band 0) down, computed once.
struct SphereGrid {
    // One more column than there are segments: the last repeats the first direction after a full
    // turn, so that a piece can read segment + 1 without wrapping round.
    std::array<std::array<Vector3, ShapeTessellation::Segments + 1>, ShapeTessellation::Bands + 1>
        points;
    SphereGrid() {
        for (int band = 0; band <= ShapeTessellation::Bands; ++band) {
            // The angle down from the top pole: with 10 bands, band 5 gives pi / 2, the equator,
            // where y is 0 and the ring is widest.
            const float theta = Pi * static_cast<float>(band) / ShapeTessellation::Bands;
            for (int segment = 0; segment <= ShapeTessellation::Segments; ++segment) {
                const float phi = 2.0f * Pi * static_cast<float>(segment) /
                                  static_cast<float>(ShapeTessellation::Segments);
                points[static_cast<std::size_t>(band)][static_cast<std::size_t>(segment)] = {
                    std::sin(theta) * std::cos(phi), std::cos(theta),
                    std::sin(theta) * std::sin(phi)};
            }
        }
    }
    Vector3 At(int band, int segment) const {
        return points[static_cast<std::size_t>(band)][static_cast<std::size_t>(segment)];
    }
};

// Built on the first call and shared by all round shapes after that; the language runs a local
// static's initialisation once even when threads arrive together.
const SphereGrid& Grid() {
    static const SphereGrid grid;
    return grid;
}

// Rounds up, so that a piece is no longer than LargestPiece until the cap is reached: 0.25 gives 3
// pieces, while 5 gives 32 pieces that are each longer than the limit. The lower bound of 1 covers
// a length of zero and keeps the callers from dividing by zero.
int PiecesAlong(float worldLength) {
    return std::clamp(static_cast<int>(std::ceil(worldLength / ShapeTessellation::LargestPiece)), 1,
                      32);
}

float Component(Vector3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

Vector3 Axis(int axis) {
    return axis == 0 ? Vector3::Right() : axis == 1 ? Vector3::Up() : Vector3::Forward();
}

// A flat rectangle through `middle` spanned by `u` and `v` (full lengths), cut into pieces.
void AddRectangle(Vector3 middle, Vector3 u, Vector3 v, Vector3 normal, int piecesU, int piecesV,
                  std::vector<SurfacePatch>& out) {
    // The corner half of each span back from the middle; the cells are counted from here along u
    // and v.
    const Vector3 origin = middle - u * 0.5f - v * 0.5f;
    const Vector3 stepU = u / static_cast<float>(piecesU);
    const Vector3 stepV = v / static_cast<float>(piecesV);
    for (int i = 0; i < piecesU; ++i) {
        for (int j = 0; j < piecesV; ++j) {
            // Worked out from the indices instead of adding up steps, so that rounding errors do
            // not grow across a long face.
            const Vector3 corner =
                origin + stepU * static_cast<float>(i) + stepV * static_cast<float>(j);
            SurfacePatch patch;
            patch.positions = {corner, corner + stepU, corner + stepU + stepV, corner + stepV};
            patch.normals = {normal, normal, normal, normal};
            patch.count = 4;
            out.push_back(patch);
        }
    }
}

void AddBox(const ShapeRenderer& shape, Vector3 scale, std::vector<SurfacePatch>& out,
            const ShapeTessellation::FaceFilter& keepFace) {
    const Vector3 size = shape.Size();
    // The absolute scale, because a mirrored object has negative factors and a negative length
    // would be clamped to a single piece.
    const Vector3 worldSize =
        Vector3::Scale(size, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes, in cyclic order, span the face: for axis 1 (y) they are 2 (z) and 0
        // (x).
        const int uAxis = (axis + 1) % 3;
        const int vAxis = (axis + 2) % 3;
        const Vector3 u = Axis(uAxis) * Component(size, uAxis);
        const Vector3 v = Axis(vAxis) * Component(size, vAxis);
        const int piecesU = PiecesAlong(Component(worldSize, uAxis));
        const int piecesV = PiecesAlong(Component(worldSize, vAxis));
        for (const float side : {-1.0f, 1.0f}) {
            const Vector3 normal = Axis(axis) * side;
            // The normal already carries the side's sign, so half the size along it reaches either
            // face: a box 2 high has them 1 above and 1 below its centre.
            const Vector3 middle = shape.Center() + normal * (Component(size, axis) * 0.5f);
            // The filter is tested for being set first, since calling an empty std::function
            // throws. Without one, all six faces are kept.
            if (keepFace && !keepFace(middle, normal)) {
                continue;
            }
            AddRectangle(middle, u, v, normal, piecesU, piecesV, out);
        }
    }
}

// A sphere, or a capsule along y when `halfLength` is above 0: the top half of the sphere moved
// up by it, the bottom half down, and a tube between them.
void AddRound(Vector3 center, float radius, float halfLength, int tubePieces,
              std::vector<SurfacePatch>& out) {
    const SphereGrid& grid = Grid();
    // Bands has to be even for a row to lie exactly on the equator. The tube takes its ring from
    // this row; with an odd count the ring would be narrower than the radius and its normals would
    // tilt.
    constexpr int Equator = ShapeTessellation::Bands / 2;
    // Rows down to and including the equator move up, the rest move down. With a half length of 0
    // nothing moves and the halves meet as a sphere.
    auto lift = [&](int band) {
        return Vector3{0.0f, band <= Equator ? halfLength : -halfLength, 0.0f};
    };
    for (int band = 0; band < ShapeTessellation::Bands; ++band) {
        // The band below the equator row hangs from the lower copy of that row.
        const Vector3 upper = band == Equator ? Vector3{0.0f, -halfLength, 0.0f} : lift(band);
        const Vector3 lower = lift(band + 1);
        for (int segment = 0; segment < ShapeTessellation::Segments; ++segment) {
            const Vector3 a = grid.At(band, segment);
            const Vector3 b = grid.At(band, segment + 1);
            const Vector3 c = grid.At(band + 1, segment + 1);
            const Vector3 d = grid.At(band + 1, segment);
            SurfacePatch patch;
            // At the top pole a and b are the same point, and at the bottom pole c and d are, so
            // one of each pair is left out and the piece is a triangle. Its fourth slot is only
            // filler: count tells how many corners to read.
            if (band == 0) {
                patch.positions = {a * radius + upper, c * radius + lower, d * radius + lower, {}};
                patch.normals = {a, c, d, {}};
                patch.count = 3;
            } else if (band == ShapeTessellation::Bands - 1) {
                patch.positions = {a * radius + upper, b * radius + upper, d * radius + lower, {}};
                patch.normals = {a, b, d, {}};
                patch.count = 3;
            } else {
                patch.positions = {a * radius + upper, b * radius + upper, c * radius + lower,
                                   d * radius + lower};
                patch.normals = {a, b, c, d};
                patch.count = 4;
            }
            for (std::uint8_t i = 0; i < patch.count; ++i) {
                patch.positions[i] += center;
            }
            out.push_back(patch);
        }
    }
    if (halfLength <= 0.0f) {
        return;
    }
    // The tube is laid from the top down: a half length of 0.5 in 10 pieces gives steps of 0.1,
    // with the first piece reaching from y = 0.5 to 0.4.
    const float step = 2.0f * halfLength / static_cast<float>(tubePieces);
    for (int piece = 0; piece < tubePieces; ++piece) {
        const float top = halfLength - step * static_cast<float>(piece);
        for (int segment = 0; segment < ShapeTessellation::Segments; ++segment) {
            const Vector3 a = grid.At(Equator, segment);
            const Vector3 b = grid.At(Equator, segment + 1);
            SurfacePatch patch;
            patch.positions = {a * radius + Vector3{0.0f, top, 0.0f},
                               b * radius + Vector3{0.0f, top, 0.0f},
                               b * radius + Vector3{0.0f, top - step, 0.0f},
                               a * radius + Vector3{0.0f, top - step, 0.0f}};
            // Directions on the equator have no part along y, so they serve as the tube's normals
            // unchanged and match those of the caps, leaving no visible seam in the shading.
            patch.normals = {a, b, b, a};
            for (Vector3& position : patch.positions) {
                position += center;
            }
            out.push_back(patch);
        }
    }
}

// Lays a shape built along y onto another axis. Swapping two axes mirrors the shape, which is
// harmless: every patch carries its own normals and nothing depends on the winding.
Vector3 AlongAxis(Vector3 v, int axis) {
    // Trades x and y, so that the top (0, 1, 0) goes to (1, 0, 0). Axis 2 trades y and z in the
    // same way, and axis 1 needs no change.
    if (axis == 0) {
        return {v.y, v.x, v.z};
    }
    if (axis == 2) {
        return {v.x, v.z, v.y};
    }
    return v;
}

// Builds the capsule along y around the origin, then turns it and moves it to the shape's centre.
// The turn has to come before the move, or the centre's own coordinates would be swapped as well.
void AddCapsule(const ShapeRenderer& shape, Vector3 scale, std::vector<SurfacePatch>& out) {
    const int axis = shape.Direction();
    const float halfLength = shape.CapsuleHalfLength();
    // Only the scale along the capsule's axis counts here: a half length of 0.5 under a scale of 2
    // is 2 units long in the world, which makes 20 pieces.
    const float worldLength = 2.0f * halfLength * std::fabs(Component(scale, axis));
    // Marks where this capsule's patches begin, so that the loop below leaves alone what the list
    // held before.
    const std::size_t first = out.size();
    AddRound({}, shape.Radius(), halfLength, PiecesAlong(worldLength), out);
    for (std::size_t i = first; i < out.size(); ++i) {
        SurfacePatch& patch = out[i];
        for (std::uint8_t corner = 0; corner < patch.count; ++corner) {
            patch.positions[corner] = AlongAxis(patch.positions[corner], axis) + shape.Center();
            patch.normals[corner] = AlongAxis(patch.normals[corner], axis);
        }
    }
}

void AddDisc(const ShapeRenderer& shape, std::vector<SurfacePatch>& out) {
    // Facing -z, towards a camera that looks along +z at it, as flat things in a scene do.
    const Vector3 normal{0.0f, 0.0f, -1.0f};
    const float radius = shape.Radius();
    // A fan of 24 triangles around the centre, 15 degrees each. One triangle's end angle is
    // computed just as the next one's start, so neighbours share their edge without a gap.
    for (int segment = 0; segment < ShapeTessellation::DiscSegments; ++segment) {
        const float from = 2.0f * Pi * static_cast<float>(segment) /
                           static_cast<float>(ShapeTessellation::DiscSegments);
        const float to = 2.0f * Pi * static_cast<float>(segment + 1) /
                         static_cast<float>(ShapeTessellation::DiscSegments);
        SurfacePatch patch;
        patch.positions = {shape.Center(),
                           shape.Center() + Vector3{std::cos(from), std::sin(from), 0.0f} * radius,
                           shape.Center() + Vector3{std::cos(to), std::sin(to), 0.0f} * radius,
                           {}};
        patch.normals = {normal, normal, normal, {}};
        patch.count = 3;
        out.push_back(patch);
    }
}

}  // namespace

// The filter is asked for boxes only; other shapes ignore it. Spheres and discs ignore the scale
// too, as their number of pieces is fixed.
void ShapeTessellation::Tessellate(const ShapeRenderer& shape, Vector3 scale,
                                   std::vector<SurfacePatch>& out, const FaceFilter& keepFace) {
    out.clear();
    switch (shape.Shape()) {
        case ShapeType::Box:
            AddBox(shape, scale, out, keepFace);
            break;
        case ShapeType::Sphere:
            // With a half length of 0 AddRound returns before the tube, so the piece count of 1
            // goes unused.
            AddRound(shape.Center(), shape.Radius(), 0.0f, 1, out);
            break;
        case ShapeType::Capsule:
            AddCapsule(shape, scale, out);
            break;
        case ShapeType::Quad: {
            const Vector3 size = shape.Size();
            // One that faces the camera is cut the same way: the drawing lays this XY plane
            // across the view instead of the object's.
            AddRectangle(shape.Center(), Vector3::Right() * size.x, Vector3::Up() * size.y,
                         {0.0f, 0.0f, -1.0f}, PiecesAlong(size.x * std::fabs(scale.x)),
                         PiecesAlong(size.y * std::fabs(scale.y)), out);
            break;
        }
        case ShapeType::Disc:
            AddDisc(shape, out);
            break;
    }
}

// Quads and discs are single sheets whose normals all face -z: hiding their pieces that face away
// would make them vanish when seen from behind.
bool ShapeTessellation::IsClosed(const ShapeRenderer& shape) {
    return shape.Shape() == ShapeType::Box || shape.Shape() == ShapeType::Sphere ||
           shape.Shape() == ShapeType::Capsule;
}

}  // namespace Engine::Sdl
