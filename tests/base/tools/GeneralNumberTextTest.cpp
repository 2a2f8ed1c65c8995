#include <gtest/gtest.h>

#include "base/tools/ui/GeneralNumberText.h"

namespace BaseModule::Tools::UI {
namespace {

TEST(GeneralNumberTextTest, SevenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c :
         {Case{80.0f, "80"}, Case{100.0f / 3.0f, "33.33333"}, Case{0.5f, "0.5"},
          Case{0.29f * 100.0f, "29"}, Case{2.0f / 3.0f * 100.0f, "66.66667"}, Case{-0.0f, "0"},
          Case{-12.25f, "-12.25"}, Case{1.0e7f, "1e+07"}, Case{1234567.0f, "1234567"}}) {
        EXPECT_EQ(GeneralNumberText(c.value), c.text) << c.text;
    }
}

}  // namespace
}  // namespace BaseModule::Tools::UI
