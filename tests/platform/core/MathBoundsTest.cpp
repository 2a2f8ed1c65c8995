/*
 * Pins down the arithmetic of Bounds, which is a centre with half sizes but can also be built
 * from, and read as, two opposite corners. The tests go from converting between these forms to
 * growing a box by another box or by a point, and end with containment.
 */
#include <gtest/gtest.h>

#include "platform/math/Bounds.h"

namespace Engine {
namespace {

TEST(MathBoundsTest, CornersAndSizeFollowCentreAndExtents) {
    // On x, centre 1 and size 4 give the extent 2 and so the corners -1 and 3.
    const Bounds box = Bounds::FromCenterSize({1, 2, 3}, {4, 6, 8});
    EXPECT_EQ(box.extents, Vector3(2, 3, 4));
    EXPECT_EQ(box.Min(), Vector3(-1, -1, -1));
    EXPECT_EQ(box.Max(), Vector3(3, 5, 7));
    EXPECT_EQ(box.Size(), Vector3(4, 6, 8));
    EXPECT_EQ(Bounds::FromMinMax({-1, -1, -1}, {3, 5, 7}), box);
}

TEST(MathBoundsTest, EncapsulateGrowsToTheSmallestBoxHoldingBoth) {
    struct Case {
        const char* name;
        Bounds start;
        Bounds added;
        Vector3 min;
        Vector3 max;
    };
    // Each axis grows by itself: in the overlapping case x runs from min(0, -1) to max(2, 1). The
    // point box is given as centre and zero extents, and its point still has to be held.
    const Case cases[] = {
        {"disjoint on x",
         Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}),
         Bounds::FromMinMax({2, 0, 0}, {3, 1, 1}),
         {0, 0, 0},
         {3, 1, 1}},
        {"inside leaves it",
         Bounds::FromMinMax({0, 0, 0}, {4, 4, 4}),
         Bounds::FromMinMax({1, 1, 1}, {2, 2, 2}),
         {0, 0, 0},
         {4, 4, 4}},
        {"overlapping on every axis",
         Bounds::FromMinMax({0, 0, 0}, {2, 2, 2}),
         Bounds::FromMinMax({-1, 1, 1}, {1, 3, 5}),
         {-1, 0, 0},
         {2, 3, 5}},
        {"a point box",
         Bounds{{5, 5, 5}, {}},
         Bounds::FromMinMax({-1, -2, -3}, {0, 0, 0}),
         {-1, -2, -3},
         {5, 5, 5}},
    };
    for (const Case& c : cases) {
        Bounds grown = c.start;
        grown.Encapsulate(c.added);
        EXPECT_EQ(grown.Min(), c.min) << c.name;
        EXPECT_EQ(grown.Max(), c.max) << c.name;
    }
}

TEST(MathBoundsTest, EncapsulatePointOnlyMovesTheFacesItPasses) {
    Bounds box = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    // x lies within 0 to 1 and moves nothing, -2 lowers only the minimum of y, and 3 raises only
    // the maximum of z.
    box.Encapsulate(Vector3{0.5f, -2, 3});
    EXPECT_EQ(box.Min(), Vector3(0, -2, 0));
    EXPECT_EQ(box.Max(), Vector3(1, 1, 3));
}

TEST(MathBoundsTest, ContainsCountsTheFacesAsInside) {
    const Bounds box = Bounds::FromMinMax({0, 0, 0}, {1, 2, 3});
    EXPECT_TRUE(box.Contains({0.5f, 1, 1.5f}));
    EXPECT_TRUE(box.Contains({0, 0, 0}));
    EXPECT_TRUE(box.Contains({1, 2, 3}));
    // These three points each leave the box on a different axis, so a check that skipped one would
    // show.
    EXPECT_FALSE(box.Contains({1.01f, 1, 1}));
    EXPECT_FALSE(box.Contains({0.5f, -0.01f, 1}));
    EXPECT_FALSE(box.Contains({0.5f, 1, 3.01f}));
}

}  // namespace
}  // namespace Engine
