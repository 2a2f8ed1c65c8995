/*
 * Checks that a Rect, made of a corner and a size, derives its far edges and centre from them, can
 * be rebuilt from its two corners, and counts points on its edges as inside.
 */
#include <gtest/gtest.h>

#include "platform/math/Rect.h"

namespace Engine {
namespace {

TEST(MathRectTest, EdgesFollowCornerAndSize) {
    // On x, -1 + 4 gives the far edge 3 and -1 + 4 / 2 the centre 1.
    const Rect rect{-1, 2, 4, 6};
    EXPECT_EQ(rect.XMin(), -1);
    EXPECT_EQ(rect.YMin(), 2);
    EXPECT_EQ(rect.XMax(), 3);
    EXPECT_EQ(rect.YMax(), 8);
    EXPECT_EQ(rect.Center(), Vector2(1, 5));
    EXPECT_EQ(rect.Size(), Vector2(4, 6));
    EXPECT_EQ(Rect::FromMinMax(rect.Min(), rect.Max()), rect);
}

TEST(MathRectTest, ContainsIncludesTheEdges) {
    const Rect rect{0, 0, 2, 1};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{1, 0.5f}, true},       {{0, 0}, true},         {{2, 1}, true},      {{2, 0}, true},
        {{-0.01f, 0.5f}, false}, {{2.01f, 0.5f}, false}, {{1, 1.01f}, false}, {{1, -0.01f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
}

}  // namespace
}  // namespace Engine
