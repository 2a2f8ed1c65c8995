/*
 * Checks the form encoder at three levels: the escaping of a single text, the joining of fields
 * into a body, and the rules by which a form keeps its fields. Field order matters throughout,
 * since the body follows insertion order and not the alphabet.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/web/FormEncoding.h"

namespace Engine::Web {
namespace {

struct ComponentCase {
    const char* name;
    std::string text;
    std::string encoded;
};

// Its name, so that the test's name stays the same from build to build.
void PrintTo(const ComponentCase& row, std::ostream* out) {
    *out << row.name;
}

class FormComponentEncoding : public ::testing::TestWithParam<ComponentCase> {};

TEST_P(FormComponentEncoding, EncodesAsTheStandardFormEncodingDoes) {
    EXPECT_EQ(EncodeFormComponent(GetParam().text), GetParam().encoded);
}

// Escaping works on bytes, not characters, and writes uppercase hex: the one character in the last
// row is two bytes in UTF-8 and so gives two escapes.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormComponentEncoding,
    ::testing::Values(ComponentCase{"Empty", "", ""},
                      ComponentCase{"LettersDigitsAndSafeMarks", "aZ09*-._", "aZ09*-._"},
                      ComponentCase{"SpaceIsPlus", "a b", "a+b"},
                      ComponentCase{"SeparatorsAreEscaped", "a&b=c+d", "a%26b%3Dc%2Bd"},
                      ComponentCase{"OtherMarksAreEscaped", "~/?%", "%7E%2F%3F%25"},
                      ComponentCase{"LineBreakIsEscaped", "a\r\nb", "a%0D%0Ab"},
                      ComponentCase{"Utf8BytesAreEscaped", "\xC3\xA9", "%C3%A9"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FormEncoding, FieldsGoInTheOrderTheyWereAddedAndAnEmptyFormIsAnEmptyBody) {
    EXPECT_EQ(EncodeForm(FormFields{}), "");
    EXPECT_EQ(EncodeForm(FormFields{{"zeta", "1"}, {"alpha", "two words"}, {"mid", ""}}),
              "zeta=1&alpha=two+words&mid=");
}

TEST(FormFields, SetKeepsAFieldsPlaceAndAddRefusesADuplicate) {
    FormFields form{{"b", "1"}, {"a", "2"}};
    // Setting a known name replaces its value in place, while a new name goes to the end.
    form.Set("b", "3");
    form.Set("c", "4");
    EXPECT_EQ(EncodeForm(form), "b=3&a=2&c=4");
    EXPECT_THROW(form.Add("a", "5"), std::invalid_argument);
    EXPECT_THROW((FormFields{{"x", "1"}, {"x", "2"}}), std::invalid_argument);
    // The refused Add left the form's three fields as they were.
    EXPECT_EQ(form.Size(), 3u);
}

}  // namespace
}  // namespace Engine::Web
