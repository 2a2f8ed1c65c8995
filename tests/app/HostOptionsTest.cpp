/*
 * Calls the command-line parser directly with lists of words, starting no game, and checks the
 * options it fills in and the errors it words. ParseOptions() returns both in one ParseResult,
 * where an empty error means that the arguments were accepted, so tests of good input look at the
 * error before they trust the options. Refused input is covered by a table of cases, each with a
 * piece of text that its error must contain.
 */
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "app/HostOptions.h"

namespace Host {
namespace {

using Zone = Fighter::PunchZone;

// A comma separates the rounds and a slash the two zones of one move. The ASSERT comes first
// because an empty result must not be dereferenced.
TEST(HostOptionsTest, MovesInAnyCaseOnePerRound) {
    const auto moves = ParseMoves("groin/head,CHEST/Head");
    ASSERT_TRUE(moves);
    EXPECT_EQ(*moves, (std::vector<Move>{{Zone::Groin, Zone::Head}, {Zone::Chest, Zone::Head}}));
}

// The headless run tests lean on these defaults: a run without --moves or --fights plays one fight
// with groin/head.
TEST(HostOptionsTest, DefaultsAreOneFightWithGroinAndHead) {
    const ParseResult parsed = ParseOptions({"--headless"});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.fights, 1);
    EXPECT_EQ(parsed.options.moves, (std::vector<Move>{{Zone::Groin, Zone::Head}}));
    EXPECT_FALSE(parsed.options.dataDirectory);
    EXPECT_FALSE(parsed.options.verbose);
}

// The fights, moves, data folder and verbose values differ from the defaults checked above, so an
// option that was read but not stored would show.
TEST(HostOptionsTest, EveryOptionIsTaken) {
    const ParseResult parsed =
        ParseOptions({"--headless", "--trace", "--reset", "--fights", "3", "--moves", "head/chest",
                      "--data-dir", "/tmp/x", "--verbose"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.trace);
    EXPECT_TRUE(parsed.options.reset);
    EXPECT_EQ(parsed.options.fights, 3);
    EXPECT_EQ(parsed.options.moves, (std::vector<Move>{{Zone::Head, Zone::Chest}}));
    EXPECT_EQ(parsed.options.dataDirectory, std::filesystem::path("/tmp/x"));
    EXPECT_TRUE(parsed.options.verbose);
}

struct BadArguments {
    std::vector<std::string> arguments;
    // Text the error must contain: the option itself, or the refused value in its single quotes.
    std::string named;
};

class BadArgumentsTest : public ::testing::TestWithParam<BadArguments> {};

// Accepted arguments fail here too, since an empty error contains none of the expected texts.
TEST_P(BadArgumentsTest, TheErrorNamesTheArgument) {
    const ParseResult parsed = ParseOptions(GetParam().arguments);
    EXPECT_NE(parsed.error.find(GetParam().named), std::string::npos) << parsed.error;
}

// "--fights 0" -> fights_0: the arguments themselves, readable and the same on every run.
std::string BadArgumentsName(const ::testing::TestParamInfo<BadArguments>& info) {
    std::string name;
    for (const std::string& argument : info.param.arguments) {
        // Letters and digits are kept and each run of other characters becomes one underscore,
        // with none at the start. {"--moves", "head/nose"} gives moves_head_nose.
        for (const char c : argument) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                name += c;
            } else if (!name.empty() && name.back() != '_') {
                name += '_';
            }
        }
        // Separates this argument from the next, unless the name already ends in an underscore, as
        // after "head/chest,".
        if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    // The loop above leaves an underscore after the last argument.
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name;
}

// Names must be unique, and cases that differ only in punctuation get the same one: "-720x1280"
// already takes size_720x1280. The sizes 63 and 8193 lie one step outside the accepted 64 to 8192.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadArgumentsTest,
    ::testing::Values(
        BadArguments{{"--fights", "0"}, "--fights"}, BadArguments{{"--fights", "two"}, "'two'"},
        BadArguments{{"--fights"}, "--fights"}, BadArguments{{"--moves", "head"}, "'head'"},
        BadArguments{{"--moves", "head/nose"}, "--moves"},
        BadArguments{{"--moves", "head/chest,"}, "--moves"},
        BadArguments{{"--data-dir"}, "--data-dir"},
        BadArguments{{"--lang", "klingon"}, "'klingon'"}, BadArguments{{"--lang"}, "--lang"},
        BadArguments{{"--dump-scene", "-1"}, "'-1'"},
        BadArguments{{"--dump-scene"}, "--dump-scene"}, BadArguments{{"--jump"}, "'--jump'"},
        BadArguments{{"--gallery", "--trace"}, "--gallery"}, BadArguments{{"--record"}, "--record"},
        BadArguments{{"--replay"}, "--replay"},
        BadArguments{{"--record", "r", "--replay", "r"}, "--record"},
        BadArguments{{"--size"}, "--size"}, BadArguments{{"--size", "720"}, "'720'"},
        BadArguments{{"--size", "63x1280"}, "'63x1280'"},
        BadArguments{{"--size", "720x8193"}, "'720x8193'"},
        BadArguments{{"--size", "720x"}, "--size"}, BadArguments{{"--size", "x1280"}, "--size"},
        BadArguments{{"--size", "720X1280"}, "--size"},
        BadArguments{{"--size", "720x1280x2"}, "--size"},
        BadArguments{{"--size", "-720x1280"}, "--size"}),
    BadArgumentsName);

// Of the other options, --trace is refused together with --gallery, as the table above shows.
TEST(HostOptionsTest, TheGalleryGoesWithEveryKindOfRun) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--gallery"}, {"--gallery", "--headless"}, {"--gallery", "--screenshot", "a.png"}}) {
        const ParseResult parsed = ParseOptions(arguments);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_TRUE(parsed.options.gallery);
    }
    EXPECT_FALSE(ParseOptions({"--headless"}).options.gallery);
}

TEST(HostOptionsTest, SizeTakesWidthAndHeightWithinTheBounds) {
    struct Case {
        const char* text;
        ScreenSize size;
    };
    // Uses both limits, 64 and 8192, on each side in turn, so an off-by-one in either bound fails.
    for (const Case& c :
         {Case{"360x780", {360, 780}}, Case{"64x8192", {64, 8192}}, Case{"8192x64", {8192, 64}}}) {
        const ParseResult parsed = ParseOptions({"--screenshot", "a.png", "--size", c.text});
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.options.size, c.size) << c.text;
    }
    EXPECT_FALSE(ParseOptions({"--screenshot", "a.png"}).options.size);
    // The full wording is compared, so a change to the bounds must change this text as well.
    EXPECT_EQ(ParseOptions({"--size", "1"}).error,
              "--size: expected WIDTHxHEIGHT in pixels, each side 64 to 8192, got '1'");
}

// Zero is a valid scene index, unlike the count for --fights, which starts at 1.
TEST(HostOptionsTest, DumpSceneTakesABuildIndex) {
    const ParseResult parsed = ParseOptions({"--dump-scene", "0"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.options.dumpScene, 0);
}

TEST(HostOptionsTest, EchoedArgumentsAreQuotedAndShortened) {
    // The argument is 100008 bytes long: 3 for "--x", 1 for the newline, 1 for the escape
    // character, 3 for "[2J" and 100000 for the y's.
    const ParseResult unknown = ParseOptions({"--x\n\x1b[2J" + std::string(100000, 'y')});
    // A raw newline would split the one-line error, and a raw escape character would be acted on
    // by the terminal.
    EXPECT_EQ(unknown.error.find('\n'), std::string::npos);
    EXPECT_EQ(unknown.error.find('\x1b'), std::string::npos);
    EXPECT_LT(unknown.error.size(), 200u);
    // rfind with position 0 can match only at the start, so this checks how the message begins.
    EXPECT_EQ(unknown.error.rfind("unknown argument '--x\\n\\x1b[2Jyyy", 0), 0u) << unknown.error;
    EXPECT_NE(unknown.error.find("(100008 bytes)"), std::string::npos) << unknown.error;
    const ParseResult fights = ParseOptions({"--fights", "1\n2"});
    EXPECT_EQ(fights.error, "--fights: expected a whole number of at least 1, got '1\\n2'");
}

TEST(HostOptionsTest, LanguageByCodeOrName) {
    for (const char* language : {"ru", "EN", "Ukrainian", "german"}) {
        const ParseResult parsed = ParseOptions({"--lang", language});
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        // The language is stored as it was typed, so "EN" does not become "en".
        EXPECT_EQ(parsed.options.language, std::string(language));
    }
}

}  // namespace
}  // namespace Host
