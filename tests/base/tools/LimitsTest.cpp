/*
 * Checks closed ranges of floats and integers: the midpoint, the membership test that counts both
 * ends, and random integer draws. The integer midpoint runs through a table of cases, and the
 * draws come from a shared generator that is seeded first, so that a run can be repeated.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/tools/LimitsF.h"
#include "base/tools/LimitsInt.h"
#include "platform/math/Random.h"

namespace BaseModule::Tools {
namespace {

TEST(LimitsTest, FloatRangeHasItsMidpointAndBothEnds) {
    const LimitsF limits{1.0f, 2.0f};
    EXPECT_FLOAT_EQ(limits.Avarage(), 1.5f);
    EXPECT_TRUE(limits.InLimmits(1.0f));
    EXPECT_TRUE(limits.InLimmits(2.0f));
    EXPECT_FALSE(limits.InLimmits(2.0001f));
    EXPECT_FALSE(limits.InLimmits(0.9999f));
}

struct AverageCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    LimitsInt limits;
    float average;
};

class LimitsIntAverageTest : public ::testing::TestWithParam<AverageCase> {};

// The midpoint loses its fraction toward zero: -3 and 0 give -1.5, then -1, where rounding down
// would give -2. In the top case the sum, 4294967293, does not fit 32 bits; wrapped, it would be
// -3 and halve to -1.
TEST_P(LimitsIntAverageTest, RoundsTheMidpointTowardZero) {
    EXPECT_EQ(GetParam().limits.Avarage(), GetParam().average);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, LimitsIntAverageTest,
    ::testing::Values(AverageCase{"OneToTwo", {1, 2}, 1.0f},
                      AverageCase{"MinusThreeToZero", {-3, 0}, -1.0f},
                      AverageCase{"MinusTwoToMinusOne", {-2, -1}, -1.0f},
                      AverageCase{"WidestRange", {INT32_MIN, INT32_MAX}, 0.0f},
                      AverageCase{"TopOfTheRange", {INT32_MAX - 1, INT32_MAX}, 2147483646.0f}),
    [](const ::testing::TestParamInfo<AverageCase>& row) { return row.param.name; });

TEST(LimitsTest, IntegerDrawsCoverBothEndsAndNothingBeyond) {
    Engine::Random::Shared().SetSeed(11);
    const LimitsInt limits{1, 2};
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        drawn.insert(limits.Random());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
    EXPECT_TRUE(limits.InLimmits(1));
    EXPECT_TRUE(limits.InLimmits(2));
    EXPECT_FALSE(limits.InLimmits(3));

    // A range as wide as the type cannot be drawn below max + 1, yet every draw stays in it and
    // draws come from both halves.
    const LimitsInt widest{INT32_MIN, INT32_MAX};
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 64; ++i) {
        const int value = widest.Random();
        negative = negative || value < 0;
        positive = positive || value >= 0;
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_EQ((LimitsInt{5, 5}.Random()), 5);
}

}  // namespace
}  // namespace BaseModule::Tools
