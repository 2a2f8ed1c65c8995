/*
 * Checks that Triangulator turns an outline into point indices, three to a triangle. Small
 * outlines are compared with an exact index list, order included. Larger shapes are checked by
 * their properties only: the number of triangles, the range of the indices, the direction and the
 * area covered. The two area functions keep the sign of the direction, and the property test
 * relies on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/tools/Triangulator.h"

namespace BaseModule::Tools {
namespace {

using Engine::Vector2;
using Outline = std::vector<Vector2>;
using Indices = std::vector<std::int32_t>;

struct ExactCase {
    std::string name;
    Outline points;
    Indices expected;
};

class TriangulatorExactTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(TriangulatorExactTest, GivesTheEarClippingIndexList) {
    EXPECT_EQ(Triangulator(GetParam().points).Triangulate(), GetParam().expected);
}

// The lists depend on which ear is cut first, so another valid division of the same outline would
// fail here. Both squares give clockwise triangles: 3, 2, 1 in the first is (0,1), (1,1), (1,0).
INSTANTIATE_TEST_SUITE_P(
    Outlines, TriangulatorExactTest,
    ::testing::Values(
        ExactCase{"SquareCounterClockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        ExactCase{"SquareClockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 2, 3, 0}},
        ExactCase{"ConcaveL",
                  {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                  {0, 5, 3, 3, 2, 0, 5, 4, 3, 2, 1, 0}},
        // No corner is ever convex, so the attempts run out before any ear is found.
        ExactCase{"ThreeCollinearPoints", {{0, 0}, {1, 1}, {2, 2}}, {}},
        ExactCase{"TwoPoints", {{0, 0}, {1, 0}}, {}}, ExactCase{"OnePoint", {{0, 0}}, {}},
        ExactCase{"NoPoints", {}, {}},
        // The middle corner of the bottom edge is collinear: it is never an ear itself, but the
        // ears around it take it in.
        ExactCase{"CollinearCornerOnAnEdge",
                  {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}},
                  {1, 4, 3, 3, 2, 1, 1, 0, 4}},
        // A bow tie crosses itself: ears run out after the first, which is kept unreversed.
        ExactCase{"SelfCrossingBowTie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {3, 2, 1}}),
    [](const ::testing::TestParamInfo<ExactCase>& row) { return row.param.name; });

// Points at radius 2 and 0.8 take turns, so every second corner is concave. Star(5) has ten
// points, 36 degrees apart, and runs counter-clockwise.
Outline Star(int spikes) {
    Outline star;
    for (int i = 0; i < 2 * spikes; ++i) {
        const float radius = i % 2 == 0 ? 2.0f : 0.8f;
        const float angle =
            static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(spikes);
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return star;
}

// Half the cross product of the two edges from a: positive when the corners run counter-clockwise
// with y pointing up. (0,0), (1,0), (0,1) gives 0.5, and swapping the last two gives -0.5.
float SignedArea(Vector2 a, Vector2 b, Vector2 c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
}

// The shoelace sum, with the sign of the direction. p starts at the last point and then follows
// one behind q, so the closing edge is counted too.
float OutlineArea(const Outline& outline) {
    float area = 0.0f;
    for (std::size_t p = outline.size() - 1, q = 0; q < outline.size(); p = q++) {
        area += outline[p].x * outline[q].y - outline[q].x * outline[p].y;
    }
    return area * 0.5f;
}

// Simple outlines, either way round: n - 2 clockwise triangles that cover the outline exactly.
TEST(TriangulatorTest, SimpleOutlinesBecomeClockwiseTrianglesCoveringThem) {
    for (const bool reversed : {false, true}) {
        // The last shape is a 4 by 3 rectangle whose top edge dips to (2,1): its area is 12 - 4 =
        // 8.
        for (const Outline& shape :
             {Star(5), Star(7), Outline{{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}}}) {
            Outline outline = shape;
            if (reversed) {
                outline.assign(shape.rbegin(), shape.rend());
            }
            SCOPED_TRACE(testing::Message() << outline.size() << " points, reversed " << reversed);
            const Indices indices = Triangulator(outline).Triangulate();
            // Ten points give 8 triangles and so 24 indices. A list of another length ends the
            // test before it is read in threes.
            ASSERT_EQ(indices.size(), 3 * (outline.size() - 2));
            float covered = 0.0f;
            for (std::size_t i = 0; i < indices.size(); i += 3) {
                // The range is checked before the indices are used to read the outline.
                for (std::size_t k = 0; k < 3; ++k) {
                    ASSERT_GE(indices[i + k], 0);
                    ASSERT_LT(indices[i + k], static_cast<std::int32_t>(outline.size()));
                }
                const float area = SignedArea(outline[static_cast<std::size_t>(indices[i])],
                                              outline[static_cast<std::size_t>(indices[i + 1])],
                                              outline[static_cast<std::size_t>(indices[i + 2])]);
                EXPECT_LT(area, 0.0f) << "triangle " << i / 3 << " is not clockwise";
                // A clockwise area is negative, so subtracting it adds the triangle's size. One
                // turned the other way would lower the sum.
                covered -= area;
            }
            EXPECT_NEAR(covered, std::abs(OutlineArea(outline)), 1e-4f);
        }
    }
}

}  // namespace
}  // namespace BaseModule::Tools
