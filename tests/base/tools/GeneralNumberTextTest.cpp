/*
 * Checks the text form of floats under three device languages: up to seven significant digits, no
 * trailing zeros, and the language's own decimal mark. Each parameter holds a language and its
 * numbers; SetUp switches the device language before the body formats them, and TearDown sets the
 * override again afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tools/ui/GeneralNumberText.h"
#include "platform/device/Application.h"

namespace BaseModule::Tools::UI {
namespace {

struct NumberCase {
    float value;
    const char* text;
};

struct LanguageCase {
    const char* language;
    std::vector<NumberCase> numbers;
};

class GeneralNumberTextTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        // A refused language fails here and skips the body, which would otherwise format for the
        // wrong language.
        ASSERT_TRUE(Engine::Application::SetSystemLanguageOverride(GetParam().language));
    }
    void TearDown() override { Engine::Application::SetSystemLanguageOverride(""); }
};

TEST_P(GeneralNumberTextTest, SevenSignificantDigitsInTheDevicesNumberFormat) {
    for (const NumberCase& c : GetParam().numbers) {
        // Two thirds of 100 rounds to 66.66667; 1234567 just fits seven digits, while 1.0e7 needs
        // eight and turns to exponent form.
        EXPECT_EQ(GeneralNumberText(c.value), c.text) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, GeneralNumberTextTest,
    ::testing::Values(
        LanguageCase{"en",
                     {{80.0f, "80"},
                      {100.0f / 3.0f, "33.33333"},
                      {0.5f, "0.5"},
                      {0.29f * 100.0f, "29"},
                      {2.0f / 3.0f * 100.0f, "66.66667"},
                      {-0.0f, "0"},
                      {-12.25f, "-12.25"},
                      {1.0e7f, "1E+07"},
                      {1234567.0f, "1234567"}}},
        // A comma for the decimal point, and no grouping of thousands.
        LanguageCase{"ru", {{100.0f / 3.0f, "33,33333"}, {1234567.0f, "1234567"}, {80.0f, "80"}}},
        LanguageCase{"de", {{0.5f, "0,5"}, {-12.25f, "-12,25"}}}),
    [](const auto& testCase) { return std::string(testCase.param.language); });

}  // namespace
}  // namespace BaseModule::Tools::UI
