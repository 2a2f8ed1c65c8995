/*
 * Checks that SplitIntoConvexPieces turns an outline into convex, counter-clockwise pieces that
 * keep its area. Helpers build the outlines and measure the pieces, so the tests pin down
 * properties of the result, such as turn direction, piece count, summed area and thickness, and
 * not exact corners. The inputs range from plain outlines in both windings, through ones too thin
 * to use and one that yields a sliver, to outlines that cross or touch themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/physics2d/ConvexPieces.h"

namespace Engine {
namespace {

using Outline = std::vector<Vector2>;

// Demands a strict left turn at each corner, wrapping round at the end. A straight or repeated
// corner fails too: (0,0), (1,0), (2,0) gives 1 * 0 - 0 * 2 = 0. An empty piece passes, as there
// is no corner to test.
bool IsConvexCounterClockwise(const Outline& piece) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i];
        const Vector2 b = piece[(i + 1) % piece.size()];
        const Vector2 c = piece[(i + 2) % piece.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f) {
            return false;
        }
    }
    return true;
}

// Adds the areas with their signs, so a piece wound the wrong way would lower the total and show
// up as a mismatch.
float TotalArea(const ConvexPieces& cut) {
    float area = 0.0f;
    for (const Outline& piece : cut.pieces) {
        area += DoubleSignedArea(piece) * 0.5f;
    }
    return area;
}

Outline Reversed(Outline outline) {
    return {outline.rbegin(), outline.rend()};
}

// Ten corners 36 degrees apart, alternating between radius 2 and 0.8. The chord between two tips
// passes the centre at 2 * cos(36°), about 1.62, so each corner at 0.8 is a notch.
Outline Star() {
    Outline star;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 2.0f : 0.8f;
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return star;
}

// Counter-clockwise corners on the unit circle, starting at (1, 0).
Outline RegularPolygon(int corners) {
    Outline polygon;
    for (int i = 0; i < corners; ++i) {
        const float angle =
            static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(corners);
        polygon.push_back({std::cos(angle), std::sin(angle)});
    }
    return polygon;
}

TEST(ConvexPiecesTest, OutlinesAreCoveredByConvexPiecesWithinTheCornerLimit) {
    const Outline square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Outline ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    struct Case {
        const char* name;
        Outline outline;
        std::size_t pieces;
    };
    // An outline of n corners triangulates into n - 2 triangles. The L (6 - 2 = 4) and the star
    // (10 - 2 = 8) are expected to stay in triangles, while convex outlines are joined up to the
    // limit of 8 corners. Such a piece holds 6 triangles, so the 18 of the 20-gon need 3 pieces.
    const Case cases[] = {
        {"square", square, 1},
        {"square, clockwise", Reversed(square), 1},
        {"square with a repeated and a straight corner",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
         1},
        {"L", ell, 4},
        {"L, clockwise", Reversed(ell), 4},
        {"star", Star(), 8},
        {"octagon", RegularPolygon(8), 1},
        {"20-gon", RegularPolygon(20), 3},
    };
    for (const Case& c : cases) {
        const ConvexPieces cut = SplitIntoConvexPieces(c.outline);
        EXPECT_TRUE(cut.complete) << c.name;
        EXPECT_EQ(cut.pieces.size(), c.pieces) << c.name;
        for (const Outline& piece : cut.pieces) {
            EXPECT_LE(piece.size(), 8u) << c.name;
            EXPECT_TRUE(IsConvexCounterClockwise(piece)) << c.name;
        }
        // The clockwise outlines have a signed area of the opposite sign to their pieces, hence
        // the absolute value.
        EXPECT_NEAR(TotalArea(cut), std::fabs(DoubleSignedArea(c.outline)) * 0.5f, 1e-4f) << c.name;
    }
}

TEST(ConvexPiecesTest, OutlinesWithoutAreaGiveNoPieces) {
    // The last two outlines do enclose some area, but are only about 0.001 thick, which must count
    // as nothing.
    const Outline cases[] = {
        {},
        {{0, 0}},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}},
        {{0, 0}, {1, 0}, {1, 0.001f}},
        {{0, 0}, {0.001f, 0}, {0.001f, 0.001f}, {0, 0.001f}},
    };
    for (const Outline& outline : cases) {
        const ConvexPieces cut = SplitIntoConvexPieces(outline);
        EXPECT_TRUE(cut.pieces.empty()) << outline.size() << " corners";
    }
}

// The smallest distance of a corner from the line through its two neighbours.
float Thinness(const Outline& piece) {
    float thinnest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[(i + piece.size() - 1) % piece.size()];
        const Vector2 b = piece[i];
        const Vector2 c = piece[(i + 1) % piece.size()];
        // Twice the area of triangle a, b, c; divided by the length of a to c it leaves the height
        // of b over that line. For (0,0), (1,1), (2,0) that is 2 / 2 = 1.
        const float cross = (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x);
        thinnest = std::min(thinnest, std::fabs(cross) / (c - a).Magnitude());
    }
    return thinnest;
}

TEST(ConvexPiecesTest, SliversAreDroppedAndTheRestKept) {
    // Ear clipping cuts this notched square into two large triangles and one 360 long and a
    // micrometre high between them.
    const Outline notched{
        {-0.015625f, -0.015625f}, {-0.015625f, 256}, {256, 256.03125f}, {0, 0}, {256, 0}};
    const ConvexPieceLimits limits;
    const ConvexPieces cut = SplitIntoConvexPieces(notched, limits);
    ASSERT_EQ(cut.pieces.size(), 2u);
    for (const Outline& piece : cut.pieces) {
        EXPECT_GE(Thinness(piece), limits.weldDistance);
    }
    // The area is near 32774, where neighbouring floats lie about 0.004 apart, so the 1e-4 used
    // above would be too strict. The dropped sliver accounts for only about 0.0002.
    EXPECT_NEAR(TotalArea(cut), std::fabs(DoubleSignedArea(notched)) * 0.5f, 0.01f);
}

TEST(ConvexPiecesTest, AnOutlineCrossingOrTouchingItselfIsReportedIncomplete) {
    // Two squares touching at a corner, traced as one outline crossing itself.
    const Outline figureEight{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
    // The first and third edges cross at (1, 1), and the two halves wind in opposite directions,
    // so the signed area is 0.
    const Outline bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const Outline pentagon = RegularPolygon(5);
    // Visiting every second corner of the pentagon makes the edges cross one another.
    const Outline pentagram{pentagon[0], pentagon[2], pentagon[4], pentagon[1], pentagon[3]};
    for (const Outline& outline : {figureEight, bowTie, pentagram}) {
        const ConvexPieces cut = SplitIntoConvexPieces(outline);
        EXPECT_FALSE(cut.complete) << outline.size() << " corners";
        // Whatever is still handed out must be usable, even though the cut as a whole failed.
        for (const Outline& piece : cut.pieces) {
            EXPECT_TRUE(IsConvexCounterClockwise(piece));
        }
    }
}

}  // namespace
}  // namespace Engine
