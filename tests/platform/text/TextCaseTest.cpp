/*
 * Checks ToUpper and ToLower on UTF-8 text: Cyrillic and accented letters, a letter that grows
 * into two, mappings that depend on the language, and bytes that are not valid UTF-8 and must come
 * through unchanged.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/text/TextCase.h"

#include "support/CaseName.h"

namespace Engine {
namespace {

struct UpperCase {
    const char* text;
    const char* language;
    const char* upper;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row shows its text and language
// instead of the struct's raw bytes.
void PrintTo(const UpperCase& c, std::ostream* out) {
    *out << '"' << c.text << "\" in '" << c.language << "'";
}

class TextCaseTest : public ::testing::TestWithParam<UpperCase> {};

TEST_P(TextCaseTest, GivesTheUpperCaseOfEveryLetter) {
    const UpperCase& c = GetParam();
    EXPECT_EQ(ToUpper(c.text, c.language), c.upper);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextCaseTest,
    ::testing::Values(UpperCase{"привет", "", "ПРИВЕТ"},
                      UpperCase{"Ёлка, щука и ґанок: 3 раза!", "ru", "ЁЛКА, ЩУКА И ҐАНОК: 3 РАЗА!"},
                      UpperCase{"Start", "en", "START"},
                      // Full mappings: one letter may become two.
                      UpperCase{"straße", "de", "STRASSE"},
                      // The language's own rules: Turkish dotted i.
                      UpperCase{"istanbul", "tr", "İSTANBUL"},
                      UpperCase{"istanbul", "", "ISTANBUL"}, UpperCase{"", "", ""}),
    // The case's place and language ("4_tr"): the texts themselves are not ASCII.
    [](const auto& row) {
        // Three rows share the empty language, so the index is what keeps the names unique, as
        // GoogleTest requires.
        return std::to_string(row.index) + "_" + Testing::CaseName(row.param.language);
    });

TEST(TextCaseTest, GivesTheLowerCaseToo) {
    EXPECT_EQ(ToLower("ПРИВЕТ, Coin"), "привет, coin");
    EXPECT_EQ(ToLower("İSTANBUL", "tr"), "istanbul");
    EXPECT_EQ(ToLower("a\xff"), "a\xff");
}

TEST(TextCaseTest, KeepsBytesThatAreNotUtf8) {
    // The literals are split because a b right after \xff would be read as one more hex digit.
    // 0xd0 opens a two-byte sequence whose second byte is absent.
    EXPECT_EQ(ToUpper("a\xff"
                      "b\xd0",
                      ""),
              "A\xff"
              "B\xd0");
}

}  // namespace
}  // namespace Engine
