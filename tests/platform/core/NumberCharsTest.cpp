/*
 * Holds the number formatting against std::to_chars, byte for byte, for doubles and floats.
 * ShortestTextBySearch is compared with the standard shortest form, and GeneralText with the
 * general format at a given precision. The inputs are a list of hard values, the powers of two,
 * random bit patterns, and short decimals with their neighbours. One test spells its expected
 * strings out instead, and there ShortestText has to agree with the search as well.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/NumberChars.h"

namespace Engine {
namespace {

// The search stands in for std::to_chars where a standard library has none, so on this one it
// must give the same bytes as std::to_chars does.
template <class Real>
std::string StandardShortest(Real value) {
    // std::to_chars writes no terminating zero, so the string has to be built from the end pointer
    // it returns. The shortest form of a double takes a few dozen characters at most, so the
    // buffer cannot run out.
    char buffer[512];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// Gives the reference for GeneralText. The precision counts significant digits, not digits after
// the point, and trailing zeros are dropped.
std::string StandardGeneral(double value, int significantDigits) {
    char buffer[512];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::general, significantDigits);
    return std::string(buffer, written.ptr);
}

// Values whose text is easy to get wrong: the border between the forms, whole numbers past 2^53,
// the ends of the range, subnormals, signs.
const std::vector<double> HardValues = {0.0,
                                        -0.0,
                                        1.0,
                                        -1.0,
                                        0.1,
                                        0.2,
                                        0.3,
                                        1.0 / 3.0,
                                        2.0 / 3.0,
                                        720.0,
                                        -220.0,
                                        0.016666666666666666,
                                        100000.0,
                                        123456.0,
                                        1234567.0,
                                        1e15,
                                        1e16,
                                        1e17,
                                        9007199254740992.0,
                                        9007199254740993.0,
                                        18014398509481984.0,
                                        123456789012345680000.0,
                                        1e21,
                                        1e22,
                                        1e23,
                                        1.7976931348623157e308,
                                        -1.7976931348623157e308,
                                        2.2250738585072014e-308,
                                        2.225073858507201e-308,
                                        4.9e-324,
                                        1e-323,
                                        1e-5,
                                        1e-4,
                                        0.001,
                                        0.00012345,
                                        5e-5,
                                        1.5e-7,
                                        9.999999999999999e22,
                                        5e-324,
                                        1e300,
                                        1e-300,
                                        0.5,
                                        2.5,
                                        1e7,
                                        9999999.6,
                                        33.333333333333336,
                                        1.2345678901234567e-10,
                                        3.0e15,
                                        1.5e16,
                                        std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN(),
                                        -std::numeric_limits<double>::quiet_NaN()};

TEST(NumberCharsTest, WritesHardDoublesAsTheStandardLibraryDoes) {
    for (const double value : HardValues) {
        // The texts are compared, not the numbers, so the NaNs need no special case and -0 stays
        // distinct from 0. The bits in the message tell apart values that look alike when printed.
        EXPECT_EQ(ShortestTextBySearch(value), StandardShortest(value))
            << "bits " << std::hex << std::bit_cast<std::uint64_t>(value);
    }
}

TEST(NumberCharsTest, WritesHardFloatsAsTheStandardLibraryDoes) {
    for (const double value : HardValues) {
        // Narrowing makes new hard cases: 1e300 becomes infinity, 1e-300 becomes zero, and 0.1
        // becomes the float nearest to it, whose shortest text must be found among floats.
        const auto single = static_cast<float>(value);
        EXPECT_EQ(ShortestTextBySearch(single), StandardShortest(single))
            << "bits " << std::hex << std::bit_cast<std::uint32_t>(single);
    }
}

TEST(NumberCharsTest, GeneralFormMatchesTheStandardLibraryAtEveryPrecision) {
    for (const double value : HardValues) {
        // One digit forces heavy rounding, as 0.016666666666666666 becomes 0.02. 17 digits are
        // enough to identify any double, and 25 go past that into the exact binary value: 0.1
        // becomes 0.1000000000000000055511151.
        for (const int digits : {1, 2, 6, 7, 15, 17, 25}) {
            EXPECT_EQ(GeneralText(value, digits), StandardGeneral(value, digits))
                << value << " to " << digits << " digits";
        }
    }
}

// What the traces and the scene files hold, spelled out, from both ways of finding it.
TEST(NumberCharsTest, SpellsTheFormsOut) {
    struct Case {
        double value;
        const char* shortest;
    };
    // The shorter of the plain and the exponent form wins, and a tie goes to the plain one. 100000
    // has six characters against five in 1e+05, while 0.001 and 1e-03 both have five. The long
    // whole number takes 21 characters plain and 22 with an exponent, so it is plain and shows the
    // exact value of the double.
    for (const Case& c :
         {Case{720.0, "720"}, Case{0.1, "0.1"}, Case{-0.0, "-0"}, Case{100000.0, "1e+05"},
          Case{123456.0, "123456"}, Case{0.0001, "1e-04"}, Case{0.001, "0.001"},
          Case{123456789012345680000.0, "123456789012345683968"}, Case{1e21, "1e+21"},
          Case{5e-324, "5e-324"}, Case{1.7976931348623157e308, "1.7976931348623157e+308"}}) {
        EXPECT_EQ(ShortestText(c.value), c.shortest);
        EXPECT_EQ(ShortestTextBySearch(c.value), c.shortest);
    }
    // The unary plus turns each lambda into a function pointer, which gives the list a single
    // element type. The float parameter matters: widened to double, 0.1f would need the text
    // 0.10000000149011612.
    for (const auto& write : {+[](float v) { return ShortestText(v); },
                              +[](float v) { return ShortestTextBySearch(v); }}) {
        EXPECT_EQ(write(0.1f), "0.1");
        // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216.
        EXPECT_EQ(write(16777217.0f), "16777216");
    }
    // The exponent form starts once the decimal exponent reaches the precision: 100000 has
    // exponent 5, below 7, and stays plain, while 1e7 has exponent 7 and does not.
    EXPECT_EQ(GeneralText(100000.0, 7), "100000");
    EXPECT_EQ(GeneralText(33.333333333, 7), "33.33333");
    EXPECT_EQ(GeneralText(1e7, 7), "1e+07");
}

// Next to a power of two the values below lie twice as close as those above, so the nearest
// decimal of a length can miss where one on the far side reads back.
TEST(NumberCharsTest, WritesEveryPowerOfTwo) {
    // Runs from the smallest subnormal double to the largest power of two below infinity; ldexp
    // gives each of them exactly.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double value = std::ldexp(1.0, exponent);
        EXPECT_EQ(ShortestTextBySearch(value), StandardShortest(value)) << "2^" << exponent;
    }
    // The same span for float, whose smallest subnormal is 2^-149.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        const float value = std::ldexp(1.0f, exponent);
        EXPECT_EQ(ShortestTextBySearch(value), StandardShortest(value))
            << "2^" << exponent << " (float)";
    }
}

TEST(NumberCharsTest, WritesRandomBitPatternsAsTheStandardLibraryDoes) {
    std::mt19937_64 random(20240611);
    int mismatches = 0;
    // Giving up after ten mismatches keeps a broken search from flooding the report.
    for (int i = 0; i < 100000 && mismatches < 10; ++i) {
        // Random bits spread the values over all exponents, where a uniform distribution of
        // numbers would hardly touch the small ones. They also produce NaNs with varied payloads.
        // The float reuses the upper half of the same draw.
        const auto bits = random();
        const auto value = std::bit_cast<double>(bits);
        const auto single = std::bit_cast<float>(static_cast<std::uint32_t>(bits >> 32));
        if (ShortestTextBySearch(value) != StandardShortest(value)) {
            ++mismatches;
            ADD_FAILURE() << "double bits " << std::hex << bits << ": "
                          << ShortestTextBySearch(value) << " != " << StandardShortest(value);
        }
        if (ShortestTextBySearch(single) != StandardShortest(single)) {
            ++mismatches;
            ADD_FAILURE() << "float bits " << std::hex << (bits >> 32) << ": "
                          << ShortestTextBySearch(single) << " != " << StandardShortest(single);
        }
    }
}

// Random bits are rarely short decimals; these are, and their neighbours are the values whose
// shortest text is one digit longer.
TEST(NumberCharsTest, WritesShortDecimalsAndTheirNeighbours) {
    std::mt19937_64 random(7);
    // The standard fixes the output of the engine but not how a distribution maps it, so another
    // standard library may test other values from the same seed.
    std::uniform_int_distribution<int> digitCount(1, 17);
    // Reaches past both ends of the double range on purpose: 7e-330 parses to zero and 7e310 to
    // infinity, while a longer row of digits with e-330 can still land among the subnormals.
    std::uniform_int_distribution<int> exponent(-330, 310);
    std::uniform_int_distribution<int> digit(0, 9);
    int mismatches = 0;
    for (int i = 0; i < 30000 && mismatches < 10; ++i) {
        // The first digit is 1 to 9, so no text starts with a zero; a drawn 9 wraps round to 1.
        std::string text = std::to_string(1 + digit(random) % 9);
        // Adds one digit fewer than the drawn count, because the first is already there.
        for (int n = digitCount(random); n > 1; --n) {
            text += static_cast<char>('0' + digit(random));
        }
        text += "e" + std::to_string(exponent(random));
        const double parsed = std::strtod(text.c_str(), nullptr);
        // Parsed from the text itself, since narrowing `parsed` would round twice and could give a
        // different float.
        const float parsedSingle = std::strtof(text.c_str(), nullptr);
        // Takes the adjacent doubles towards zero and towards infinity. At the ends these can
        // coincide with the value itself: zero has no neighbour nearer to zero, and infinity none
        // above.
        for (const double value :
             {parsed, std::nextafter(parsed, 0.0), std::nextafter(parsed, HUGE_VAL)}) {
            if (ShortestTextBySearch(value) != StandardShortest(value)) {
                ++mismatches;
                ADD_FAILURE() << text << ": " << ShortestTextBySearch(value)
                              << " != " << StandardShortest(value);
            }
        }
        if (ShortestTextBySearch(parsedSingle) != StandardShortest(parsedSingle)) {
            ++mismatches;
            ADD_FAILURE() << text << " (float): " << ShortestTextBySearch(parsedSingle)
                          << " != " << StandardShortest(parsedSingle);
        }
    }
}

}  // namespace
}  // namespace Engine
