/*
 * Checks MD5 digests of text and the conversion to ASCII that comes before them. One table
 * compares digests with published test values; the other compares the ASCII form with the expected
 * bytes, then shows that a text and its ASCII form have the same digest. Both print a failing row
 * by its name instead of its contents.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "base/tools/Md5Text.h"

namespace BaseModule::Tools {
namespace {

struct DigestCase {
    const char* name;
    std::string text;
    std::string hex;
};

// Its name, so that the test's name stays the same from build to build.
void PrintTo(const DigestCase& row, std::ostream* out) {
    *out << row.name;
}

class Md5HexOfText : public ::testing::TestWithParam<DigestCase> {};

// The 62-character row leaves no room for the padding in its first 64-byte block, and the 80-digit
// row is longer than a block, so both need a second one.
TEST_P(Md5HexOfText, IsTheRfc1321DigestInLowerCaseHex) {
    EXPECT_EQ(Md5Hex(GetParam().text), GetParam().hex);
}

// The test suite of RFC 1321, appendix A.5.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5HexOfText,
    ::testing::Values(
        DigestCase{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
        DigestCase{"A", "a", "0cc175b9c0f1b6a831c399e269772661"},
        DigestCase{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        DigestCase{"MessageDigest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        DigestCase{"Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        DigestCase{"AlphaNumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                   "d174ab98d277d9f5a5611c2c9f419d9f"},
        DigestCase{"EightyDigits",
                   "1234567890123456789012345678901234567890123456789012345678901234567890123456"
                   "7890",
                   "57edf4a22be3c955ac49da2e2107b67a"}),
    [](const auto& row) { return std::string(row.param.name); });

struct AsciiCase {
    const char* name;
    std::string text;
    std::string ascii;
};

// Its name, so that the test's name stays the same from build to build.
void PrintTo(const AsciiCase& row, std::ostream* out) {
    *out << row.name;
}

class AsciiBytesOfText : public ::testing::TestWithParam<AsciiCase> {};

// A well-formed character becomes one question mark however many bytes it has, while bytes that
// form no character get one each: E6 97 A5 gives one, the cut-short E2 82 gives two.
TEST_P(AsciiBytesOfText, OneBytePerCharacterAndAQuestionMarkOutsideAscii) {
    EXPECT_EQ(ToAsciiBytes(GetParam().text), GetParam().ascii);
    // The digest is taken of the ASCII form, so texts that differ only outside ASCII can share
    // one, as the two-byte case and "caf?" do.
    EXPECT_EQ(Md5Hex(GetParam().text), Md5Hex(GetParam().ascii));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AsciiBytesOfText,
    ::testing::Values(AsciiCase{"PlainAscii", "Salt123 ~\x7F", "Salt123 ~\x7F"},
                      AsciiCase{"TwoByteCharacter", "caf\xC3\xA9", "caf?"},
                      AsciiCase{"ThreeByteCharacters", "\xE6\x97\xA5\xE6\x9C\xAC", "??"},
                      AsciiCase{"FourByteCharacter", "a\xF0\x9F\x98\x80z", "a?z"},
                      AsciiCase{"StrayContinuationByte", "a\x80z", "a?z"},
                      AsciiCase{"CutShortCharacter", "a\xE2\x82", "a??"},
                      AsciiCase{"OverlongForm", "\xC0\xAF", "??"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace BaseModule::Tools
