#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/device/SystemLanguage.h"
#include "platform/prefs/ScopedVariable.h"

namespace Engine {
namespace {

using Testing::ScopedVariable;

TEST(SystemLanguageTest, LanguageIsTheLeadingCodeOfTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru"},
        {"en_US", "en"},
        {"uk_UA.utf8", "uk"},
        {"be_BY@latin", "be"},
        {"de", "de"},
        {"DE_at", "de"},
        {"fil_PH", "fil"},
        {"pt-BR", "pt"},
        {"zh", "zh"},
        {"zh_CN.UTF-8", "zh-hans"},
        {"zh_SG", "zh-hans"},
        {"zh-Hans", "zh-hans"},
        {"zh_TW.UTF-8", "zh-hant"},
        {"zh_HK", "zh-hant"},
        {"zh-MO", "zh-hant"},
        {"zh-Hant-CN", "zh-hant"},
        {"zh_XX", "zh"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
        {"english", ""},
        {"r1_RU", ""},
        {"../../etc", ""},
        {"x", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
    }
}

TEST(SystemLanguageTest, TheFirstSetVariableDecides) {
    struct Case {
        std::optional<std::string> all;
        std::optional<std::string> messages;
        std::optional<std::string> lang;
        const char* language;
    };
    const Case cases[] = {
        {"ru_RU.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "ru"},
        {std::nullopt, "de_DE.UTF-8", "en_US.UTF-8", "de"},
        {"", "", "uk_UA.UTF-8", "uk"},
        {std::nullopt, std::nullopt, "be_BY.UTF-8", "be"},
        {"C", std::nullopt, "ru_RU.UTF-8", ""},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedVariable all("LC_ALL", c.all);
        ScopedVariable messages("LC_MESSAGES", c.messages);
        ScopedVariable lang("LANG", c.lang);
        EXPECT_EQ(LanguageFromEnvironment(), c.language)
            << c.all.value_or("-") << " " << c.messages.value_or("-") << " "
            << c.lang.value_or("-");
        EXPECT_EQ(Application::SystemLanguage(), c.language);
    }
}

TEST(SystemLanguageTest, AnOverrideWinsUntilCleared) {
    ScopedVariable all("LC_ALL", "en_GB.UTF-8");
    ASSERT_TRUE(Application::SetSystemLanguageOverride("ru"));
    EXPECT_EQ(Application::SystemLanguage(), "ru");
    ASSERT_TRUE(Application::SetSystemLanguageOverride("de_AT.UTF-8"));
    EXPECT_EQ(Application::SystemLanguage(), "de");
    {
        LogCapture log;
        EXPECT_FALSE(Application::SetSystemLanguageOverride("klingon\n"));
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Application: \"klingon\\x0a\" is not a language code or locale "
                                 "name; the language is not overridden"));
    }
    EXPECT_EQ(Application::SystemLanguage(), "de");
    ASSERT_TRUE(Application::SetSystemLanguageOverride(""));
    EXPECT_EQ(Application::SystemLanguage(), "en");
}

}  // namespace
}  // namespace Engine
