#include <gtest/gtest.h>

#include <string>

#include "platform/device/OpenableAddress.h"

namespace Engine {
namespace {

TEST(OpenableAddressTest, WebAndMailAddressesPass) {
    for (const char* address :
         {"https://example.com/agreement", "http://example.com", "HTTPS://Example.com/A?b=1&c=2",
          "mailto:someone@example.com", "https://example.com/path with space",
          "https://пример.рф/соглашение"}) {
        EXPECT_EQ(WhyAddressIsNotOpenable(address), "") << address;
    }
}

TEST(OpenableAddressTest, EverythingElseIsRefusedWithAReason) {
    struct Case {
        std::string address;
        const char* reason;
    };
    const Case cases[] = {
        {"", "it is empty"},
        {"-https://example.com", "it starts with '-'"},
        {"--help", "it starts with '-'"},
        {"https://example.com\n--help", "it holds a control character"},
        {"https://example.com\tx", "it holds a control character"},
        {std::string("https://example.com\0x", 21), "it holds a control character"},
        {"https://example.com\x7f", "it holds a control character"},
        {"https://", "nothing follows its scheme"},
        {"mailto:", "nothing follows its scheme"},
        {"file:///etc/passwd", "only http://, https:// and mailto: addresses are opened"},
        {"/usr/bin/xterm", "only http://, https:// and mailto: addresses are opened"},
        {"javascript:alert(1)", "only http://, https:// and mailto: addresses are opened"},
        {"example.com", "only http://, https:// and mailto: addresses are opened"},
        {"https:/example.com", "only http://, https:// and mailto: addresses are opened"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WhyAddressIsNotOpenable(c.address), c.reason)
            << EscapeControlCharacters(c.address);
    }
}

TEST(OpenableAddressTest, ControlCharactersAreEscapedForTheLog) {
    EXPECT_EQ(EscapeControlCharacters("a\nb\x1b[2J\x7f"), "a\\x0ab\\x1b[2J\\x7f");
    EXPECT_EQ(EscapeControlCharacters("https://пример.рф"), "https://пример.рф");
}

}  // namespace
}  // namespace Engine
