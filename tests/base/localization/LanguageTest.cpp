/*
 * Checks how a device's language code becomes a SystemLanguage and decides which table is loaded,
 * and how languages are named and parsed. The parameterised test goes the whole way: it writes two
 * tables, sets the device's code, starts a manager and looks at which table answers. The plain
 * tests cover the enumeration, the parser and the override without a manager.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LocalizationFixture.h"
#include "base/localization/DeviceLanguage.h"
#include "base/localization/LocalizationManager.h"
#include "base/localization/SystemLanguage.h"

#include "support/CaseName.h"

namespace BaseModule::Localization {
namespace {

// The code the device reports, the language it must be read as, and the table that must be loaded
// for it.
struct DeviceCase {
    const char* code;
    SystemLanguage language;
    const char* table;
};

// GoogleTest finds this by its name and argument type and uses it to describe a failing row in
// readable form.
void PrintTo(const DeviceCase& c, std::ostream* out) {
    *out << "device " << c.code;
}

class LanguageToFileTest : public Testing::LocalizationFixture,
                           public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(LanguageToFileTest, TheDeviceLanguageChoosesTheTable) {
    const DeviceCase& c = GetParam();
    // Both tables hold the same key with different texts, so the text returned tells which file
    // was loaded.
    WriteTable("localizedText_ru", R"({"items":[{"key":"table","value":"ru"}]})");
    WriteTable("localizedText_en", R"({"items":[{"key":"table","value":"en"}]})");
    // The language must be set before StartManager, because the manager picks its file when it
    // starts.
    SetDeviceLanguage(c.code);
    EXPECT_EQ(DeviceLanguage(), c.language);

    StartManager();
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("table"), c.table);
}

// Russian, Ukrainian and Belarusian devices get the Russian table, and the other rows, unknown
// codes included, the English one. For Chinese the region decides the script, but a script that is
// written out wins: zh-Hans-HK is simplified although zh_MO is traditional. An encoding suffix
// such as .UTF-8 is ignored.
INSTANTIATE_TEST_SUITE_P(
    Devices, LanguageToFileTest,
    ::testing::Values(DeviceCase{"ru", SystemLanguage::Russian, "ru"},
                      DeviceCase{"uk", SystemLanguage::Ukrainian, "ru"},
                      DeviceCase{"be", SystemLanguage::Belarusian, "ru"},
                      DeviceCase{"de", SystemLanguage::German, "en"},
                      DeviceCase{"xx", SystemLanguage::Unknown, "en"},
                      DeviceCase{"zh", SystemLanguage::Chinese, "en"},
                      DeviceCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "en"},
                      DeviceCase{"zh-Hans-HK", SystemLanguage::ChineseSimplified, "en"},
                      DeviceCase{"zh_TW", SystemLanguage::ChineseTraditional, "en"},
                      DeviceCase{"zh_MO.UTF-8", SystemLanguage::ChineseTraditional, "en"}),
    [](const auto& row) { return ::Testing::CaseName(row.param.code); });

// An enumerator inserted in the middle would shift those after it and change the meaning of stored
// numbers; this test would then fail.
TEST(LanguageTest, TheEnumerationKeepsItsNumbers) {
    EXPECT_EQ(static_cast<int>(SystemLanguage::Belarusian), 3);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Ukrainian), 38);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
    EXPECT_EQ(LanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
    // Numbers read from data that name no language; 43 is the first past the table's end.
    for (const int outside : {43, 99, -1}) {
        // Both lookups have to check the range at either end, since a cast can bring in a negative
        // number as well as one that is too large.
        EXPECT_EQ(LanguageName(static_cast<SystemLanguage>(outside)), "Unknown") << outside;
        EXPECT_EQ(LanguageCode(static_cast<SystemLanguage>(outside)), "und") << outside;
    }
}

struct ParseCase {
    const char* text;
    bool parsed;
    SystemLanguage language;
};

TEST(LanguageTest, ParsesCodesLocalesAndNamesAsAPersonWritesThem) {
    const ParseCase cases[] = {
        {"ru", true, SystemLanguage::Russian},
        {"EN", true, SystemLanguage::English},
        {"uk_UA.UTF-8", true, SystemLanguage::Ukrainian},
        {"nb", true, SystemLanguage::Norwegian},
        {"German", true, SystemLanguage::German},
        {"belarusian", true, SystemLanguage::Belarusian},
        {"ChineseTraditional", true, SystemLanguage::ChineseTraditional},
        {"Unknown", true, SystemLanguage::Unknown},
        {"", false, SystemLanguage::Thai},
        {"xx", false, SystemLanguage::Thai},
        {"Klingon", false, SystemLanguage::Thai},
        {"r", false, SystemLanguage::Thai},
    };
    for (const ParseCase& c : cases) {
        // No row parses to Thai, so it shows whether a failed parse left the output argument
        // alone. Note that the name "Unknown" parses successfully, while the unrecognised code
        // "xx" does not.
        SystemLanguage language = SystemLanguage::Thai;
        EXPECT_EQ(TryParseLanguage(c.text, language), c.parsed) << c.text;
        EXPECT_EQ(language, c.language) << c.text;
    }
}

TEST(LanguageTest, TheOverrideMakesTheDeviceReportTheLanguage) {
    for (SystemLanguage language :
         {SystemLanguage::German, SystemLanguage::SerboCroatian, SystemLanguage::Unknown,
          SystemLanguage::Chinese, SystemLanguage::ChineseSimplified,
          SystemLanguage::ChineseTraditional}) {
        // The override takes full names as well as codes, so what LanguageName returns must lead
        // back to the same language.
        ASSERT_TRUE(OverrideDeviceLanguage(LanguageName(language)));
        EXPECT_EQ(DeviceLanguage(), language) << LanguageName(language);
    }
    ASSERT_TRUE(OverrideDeviceLanguage("ru"));
    EXPECT_FALSE(OverrideDeviceLanguage("Klingon"));
    // A refused override keeps the one set before it.
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Russian);
    // The override outlives the test, and a plain TEST has no fixture to put it back.
    Engine::Application::SetSystemLanguageOverride("");
}

}  // namespace
}  // namespace BaseModule::Localization
