#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/physics2d/ConvexPieces.h"

namespace Engine {
namespace {

using Outline = std::vector<Vector2>;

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

Outline Star() {
    Outline star;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 2.0f : 0.8f;
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return star;
}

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
        EXPECT_NEAR(TotalArea(cut), std::fabs(DoubleSignedArea(c.outline)) * 0.5f, 1e-4f) << c.name;
    }
}

TEST(ConvexPiecesTest, OutlinesWithoutAreaGiveNoPieces) {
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

TEST(ConvexPiecesTest, AnOutlineCrossingOrTouchingItselfIsReportedIncomplete) {
    // Two squares touching at a corner, traced as one outline crossing itself.
    const Outline figureEight{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};
    const Outline bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    const Outline pentagon = RegularPolygon(5);
    const Outline pentagram{pentagon[0], pentagon[2], pentagon[4], pentagon[1], pentagon[3]};
    for (const Outline& outline : {figureEight, bowTie, pentagram}) {
        const ConvexPieces cut = SplitIntoConvexPieces(outline);
        EXPECT_FALSE(cut.complete) << outline.size() << " corners";
        for (const Outline& piece : cut.pieces) {
            EXPECT_TRUE(IsConvexCounterClockwise(piece));
        }
    }
}

}  // namespace
}  // namespace Engine
