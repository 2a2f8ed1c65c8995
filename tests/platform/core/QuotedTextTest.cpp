/*
 * Checks that Quoted turns any bytes into one line between single quotes. Control characters,
 * quotes, backslashes and bytes that are not valid UTF-8 become escapes, while valid letters stay
 * as they are. Text over the limit is cut and followed by its full length.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/QuotedText.h"

namespace Engine {
namespace {

struct QuotedCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::string text;
    std::string quoted;
};

class QuotedTextTest : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedTextTest, IsOneSafeShortLine) {
    // The limit counts bytes, not letters: fifteen x and one two-byte letter make 17 and are cut.
    EXPECT_EQ(Quoted(GetParam().text, 16), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedTextTest,
    ::testing::Values(
        QuotedCase{"Plain", "two", "'two'"}, QuotedCase{"Empty", "", "''"},
        QuotedCase{"LineBreaks", "a\nb\r\tc", "'a\\nb\\r\\tc'"},
        QuotedCase{"TerminalEscape", "\x1b[31mred", "'\\x1b[31mred'"},
        QuotedCase{"Delete", "a\x7f", "'a\\x7f'"},
        QuotedCase{"QuoteAndBackslash", "it's\\", "'it\\'s\\\\'"},
        QuotedCase{"Cyrillic", "Привет", "'Привет'"},
        QuotedCase{"C1Control",
                   "a\xc2\x9b"
                   "31m",
                   "'a\\u009b31m'"},
        QuotedCase{"NotUtf8", "a\xff\x80z", "'a\\xff\\x80z'"},
        QuotedCase{"Overlong", "\xc0\xaf", "'\\xc0\\xaf'"},
        QuotedCase{"Long", std::string(100000, 'x'), "'xxxxxxxxxxxxxxxx'... (100000 bytes)"},
        // A letter that would be cut in two is left out whole.
        QuotedCase{"CutBeforeALetter", "xxxxxxxxxxxxxxxЖ", "'xxxxxxxxxxxxxxx'... (17 bytes)"}),
    [](const ::testing::TestParamInfo<QuotedCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace Engine
