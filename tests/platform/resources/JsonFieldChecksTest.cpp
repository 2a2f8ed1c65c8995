/*
 * Checks the conversions that turn a JSON number, read as a double, into a narrower C++ type, and
 * the search for members that nobody asked for. A conversion gives the value only if the target
 * type can hold it, and nothing otherwise, so no result is silently rounded to a whole number,
 * wrapped or made infinite. The cases sit on either side of each type's limits, where a comparison
 * made in double is easiest to get wrong.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources/JsonFieldChecks.h"
#include "platform/resources/JsonReader.h"

namespace Engine {
namespace {

struct WholeNumberCase {
    const char* name;
    double number;
    // Empty when the number has to be refused.
    std::optional<int> expected;
};

class WholeNumberTest : public ::testing::TestWithParam<WholeNumberCase> {};

TEST_P(WholeNumberTest, IsTakenOnlyWhenWholeAndInRange) {
    EXPECT_EQ(WholeNumberAs<int>(GetParam().number), GetParam().expected);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. A double holds every 32-bit integer exactly, so the rows can test the
// limits to within 1.
INSTANTIATE_TEST_SUITE_P(
    Int, WholeNumberTest,
    ::testing::Values(WholeNumberCase{"Two", 2.0, 2}, WholeNumberCase{"NegativeZero", -0.0, 0},
                      WholeNumberCase{"Fraction", 2.5, std::nullopt},
                      WholeNumberCase{"SmallFraction", -1e-9, std::nullopt},
                      WholeNumberCase{"Largest", 2147483647.0, 2147483647},
                      WholeNumberCase{"AboveLargest", 2147483648.0, std::nullopt},
                      WholeNumberCase{"Lowest", -2147483648.0, std::numeric_limits<int>::lowest()},
                      WholeNumberCase{"BelowLowest", -2147483649.0, std::nullopt},
                      WholeNumberCase{"Huge", 1e300, std::nullopt},
                      WholeNumberCase{"Infinity", std::numeric_limits<double>::infinity(),
                                      std::nullopt},
                      WholeNumberCase{"NotANumber", std::nan(""), std::nullopt}),
    [](const ::testing::TestParamInfo<WholeNumberCase>& row) { return row.param.name; });

TEST(WholeNumberAsTest, KeepsToTheBoundsOfEveryWidth) {
    // 2^63 is where a 64-bit integer overflows: the double of its largest value rounds up to it.
    EXPECT_EQ(WholeNumberAs<std::int64_t>(9223372036854775808.0), std::nullopt);
    // The lowest value is a power of two and exact as a double, so unlike the upper limit it is
    // accepted.
    EXPECT_EQ(WholeNumberAs<std::int64_t>(-9223372036854775808.0),
              std::numeric_limits<std::int64_t>::lowest());
    // This is 2^64, one more than the largest value of the type.
    EXPECT_EQ(WholeNumberAs<std::uint64_t>(18446744073709551616.0), std::nullopt);
    EXPECT_EQ(WholeNumberAs<std::uint8_t>(255.0), std::uint8_t{255});
    EXPECT_EQ(WholeNumberAs<std::uint8_t>(256.0), std::nullopt);
    EXPECT_EQ(WholeNumberAs<std::uint8_t>(-1.0), std::nullopt);
}

TEST(FloatInRangeTest, RefusesWhatAFloatWouldHoldAsInfinity) {
    const double largest = std::numeric_limits<float>::max();
    EXPECT_EQ(FloatInRange(0.25), 0.25f);
    EXPECT_EQ(FloatInRange(-largest), -std::numeric_limits<float>::max());
    // The excess is more than half the gap between neighbouring floats at this size, so a plain
    // cast would round up to infinity.
    EXPECT_EQ(FloatInRange(largest * 1.0000001), std::nullopt);
    EXPECT_EQ(FloatInRange(-1e39), std::nullopt);
    EXPECT_EQ(FloatInRange(std::numeric_limits<double>::infinity()), std::nullopt);
}

TEST(ForEachUnknownMemberTest, ReportsEachUnknownNameInDocumentOrder) {
    const JsonReadResult read = ReadJson(R"({"b":1,"zeta":2,"a":3,"alpha":4,"zeta":5})", "t.json");
    ASSERT_TRUE(read.document) << read.error;
    std::vector<std::string> unknown;
    ForEachUnknownMember(*read.document, {"a", "b"},
                         [&](const std::string& name) { unknown.push_back(name); });
    // "zeta" comes before "alpha" and appears twice, so names are neither sorted nor merged.
    EXPECT_EQ(unknown, (std::vector<std::string>{"zeta", "alpha", "zeta"}));
}

}  // namespace
}  // namespace Engine
