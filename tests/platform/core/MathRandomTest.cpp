/*
 * Checks the generator through its draws: equal seeds repeat a sequence, integer ranges leave out
 * their upper bound, float ranges accept bounds in either order, and the shared instance draws
 * like a local one. The seeds are fixed, so the limits on counts below do not fail by chance from
 * run to run.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <stdexcept>
#include <vector>

#include "platform/math/Random.h"

namespace Engine {
namespace {

// Advances the generator it is given, so a second call goes on with the sequence instead of
// repeating it.
std::vector<int> Draws(Random& random, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(random.Range(0, 1000));
    }
    return draws;
}

TEST(MathRandomTest, SameSeedGivesTheSameSequence) {
    Random first(42);
    Random second(42);
    const std::vector<int> sequence = Draws(first, 50);
    EXPECT_EQ(Draws(second, 50), sequence);

    Random other(43);
    EXPECT_NE(Draws(other, 50), sequence);

    // `first` is 50 draws along by now; seeding it again has to take it back to the start.
    first.SetSeed(42);
    EXPECT_EQ(Draws(first, 50), sequence);
}

TEST(MathRandomTest, IntegerRangeExcludesTheUpperBoundAndReachesEveryValue) {
    Random random(7);
    std::array<int, 3> counts{};
    for (int i = 0; i < 3000; ++i) {
        const int value = random.Range(-1, 2);
        ASSERT_GE(value, -1);
        ASSERT_LT(value, 2);
        ++counts[static_cast<std::size_t>(value + 1)];
    }
    for (int count : counts) {
        // Each value is expected 1000 times with a standard deviation of about 26, so a margin of
        // 150 only catches a real bias.
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST(MathRandomTest, IntegerRangeEdges) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 6), 5);
    EXPECT_EQ(random.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    for (int i = 0; i < 100; ++i) {
        // The width of this range does not fit in an int, so a plain subtraction of the bounds
        // would overflow.
        const int wide = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
    EXPECT_THROW(random.Range(3, 2), std::invalid_argument);
}

TEST(MathRandomTest, FloatDrawsStayBetweenTheirBounds) {
    Random random(3);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    bool sawLowerHalf = false;
    bool sawUpperHalf = false;
    for (int i = 0; i < 1000; ++i) {
        const float value = random.Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        sawLowerHalf = sawLowerHalf || value < 0.5f;
        sawUpperHalf = sawUpperHalf || value >= 0.5f;

        const float ranged = random.Range(-2.0f, 3.0f);
        ASSERT_GE(ranged, -2.0f);
        ASSERT_LE(ranged, 3.0f);
        // Reversed bounds are accepted for floats, while the integer overload throws on them.
        const float reversed = random.Range(3.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_TRUE(sawLowerHalf);
    EXPECT_TRUE(sawUpperHalf);
}

TEST(MathRandomTest, SharedIsOneGeneratorForTheProcess) {
    Random& shared = Random::Shared();
    EXPECT_EQ(&shared, &Random::Shared());
    shared.SetSeed(9);
    Random local(9);
    EXPECT_EQ(Draws(shared, 10), Draws(local, 10));
}

}  // namespace
}  // namespace Engine
