/*
 * Compares MassOf with values worked out by hand for sets of convex pieces. Density is 1, so mass
 * equals area, and inertia is taken about the common centre of the pieces, not about the origin.
 */
#include "platform/physics2d/PlaneMass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

using Pieces = std::vector<std::vector<Vector2>>;

struct MassCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    Pieces pieces;
    PlaneMass expected;
};

class PlaneMassTest : public ::testing::TestWithParam<MassCase> {};

TEST_P(PlaneMassTest, GivesAreaCentreAndInertiaAboutTheCentre) {
    const PlaneMass mass = MassOf(GetParam().pieces);
    const PlaneMass& expected = GetParam().expected;
    EXPECT_NEAR(mass.mass, expected.mass, 1e-9);
    EXPECT_NEAR(mass.centerX, expected.centerX, 1e-6);
    EXPECT_NEAR(mass.centerY, expected.centerY, 1e-6);
    // For the two joined squares, each adds 1/6 of its own and 1 * 0.5^2 for its distance from the
    // shared centre: 2 * 5/12 = 5/6, the same as one 2 x 1 rectangle.
    EXPECT_NEAR(mass.inertia, expected.inertia, 1e-6);
}

// A w x h rectangle turns about its centre with inertia w h (w^2 + h^2) / 12.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PlaneMassTest,
    ::testing::Values(
        MassCase{"UnitSquare", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {1, 0.5, 0.5, 1.0 / 6.0}},
        MassCase{"TwoByOneInTwoPieces",
                 {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}},
                 {2, 1, 0.5, 2.0 * 5.0 / 12.0}},
        // Legs of 3: b h^3 / 36 about each axis through the centre.
        MassCase{"RightTriangle", {{{0, 0}, {3, 0}, {0, 3}}}, {4.5, 1, 1, 2.0 * 81.0 / 36.0}},
        MassCase{"UnitSquareFarAway",
                 {{{-6.6e6f, 0}, {-6.6e6f + 1, 0}, {-6.6e6f + 1, 1}, {-6.6e6f, 1}}},
                 {1, -6.6e6 + 0.5, 0.5, 1.0 / 6.0}},
        MassCase{"Nothing", {}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<MassCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace Engine
