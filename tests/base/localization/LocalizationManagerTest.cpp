/*
 * Checks LocalizationManager from the JSON file to the text looked up, along with the reader and
 * the formatter. The manager tests write a table into the fixture's own assets folder, start a
 * manager and compare the static lookups with the captured log, where bad data is reported. The
 * table has to be written before the manager starts, because that is when it is read. The last
 * test uses no manager and reads the shipped tables directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "base/localization/LocalizationDataReader.h"
#include "base/localization/LocalizationManager.h"
#include "base/localization/TextFormat.h"
#include "platform/core/Assets.h"
#include "platform/resources/Resources.h"

namespace BaseModule::Localization {
namespace {

using Engine::LogLevel;
using Engine::LogLine;
using Manager = LocalizationManager;

class LocalizationManagerTest : public Testing::LocalizationFixture {};

TEST_F(LocalizationManagerTest, ARepeatedKeyKeepsItsFirstTextAndIsReportedOnce) {
    WriteTable("localizedText_en", R"({"items":[
        {"key":"play","value":"Play"},
        {"key":"Play","value":"Other case"},
        {"key":"play","value":"Again"}]})");
    StartManager();
    // Keys are compared with their case, so "play" and "Play" are two entries and only the third
    // item is a repeat.
    EXPECT_EQ(Manager::GetLocalizedValue("play"), "Play");
    EXPECT_EQ(Manager::GetLocalizedValue("Play"), "Other case");
    // Comparing the whole log also proves that nothing else was reported.
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Warning,
                                                  "Key play is already exist in "
                                                  "Localization/localizedText_en.json"}}));
}

TEST_F(LocalizationManagerTest, AMissingFileLeavesAnEmptyTable) {
    // Only the Russian table exists while the fixture's device is English. The manager does not
    // turn to another language's file: it reports the error, stays in place and answers from an
    // empty table.
    WriteTable("localizedText_ru", R"({"items":[{"key":"play","value":"Играть"}]})");
    StartManager();
    EXPECT_EQ(
        log.Lines(),
        (std::vector<LogLine>{{LogLevel::Error, "Cannot find localize file! localizedText_en"}}));
    EXPECT_TRUE(Manager::Instance());
    EXPECT_FALSE(Manager::HasLocalizedValue("play"));
}

TEST_F(LocalizationManagerTest, ABadFileIsReportedByFileAndFieldAndLosesOnlyWhatIsBad) {
    // Item 0 has an extra field, which is ignored without a report. Items 1 to 3 are each bad in a
    // different way, and item 4 shows that reading goes on after them. The messages count items
    // from 0.
    WriteTable("localizedText_en", R"({"items":[
        {"key":"play","value":"Play","note":"ignored"},
        {"key":"round","value":3},
        "stray",
        {"value":"no key"},
        {"key":"replay","value":"Replay"}]})");
    StartManager();
    EXPECT_TRUE(Manager::HasLocalizedValue("play"));
    EXPECT_TRUE(Manager::HasLocalizedValue("replay"));
    EXPECT_FALSE(Manager::HasLocalizedValue("round"));
    const std::string file = "Localization/localizedText_en.json: ";
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{
                  {LogLevel::Error,
                   file + "items[1].value is a number, not a string; the item is left out"},
                  {LogLevel::Error, file + "items[2] is a string, not an object; it is left out"},
                  {LogLevel::Error, file + "items[3].key is missing; the item is left out"}}));
}

TEST_F(LocalizationManagerTest, AFileThatIsNotJsonOrHasNoItemsGivesAnEmptyTable) {
    // The array and the outer object are never closed. Unlike a bad item, broken JSON loses the
    // whole file, including the complete item before the break.
    WriteTable("localizedText_en", R"({"items":[{"key":"play","value":"Play"})");
    StartManager();
    EXPECT_FALSE(Manager::HasLocalizedValue("play"));
    ASSERT_EQ(log.Lines().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    // The rest of the line is the parser's own wording and is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind(
                  "Localization/localizedText_en.json: not valid JSON: parse error at line 1", 0),
              0u)
        << log.Lines()[0].text;

    const Engine::TextAsset empty{R"({"other":[]})", "empty.json"};
    const std::optional<LocalizedData::LocalizationData> data = ReadLocalizationData(empty);
    // Valid JSON without items counts as read: the result holds a value with an empty list. A
    // caller must not take an empty list for a failure.
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->items.empty());
}

TEST_F(LocalizationManagerTest, AMissingKeyGivesTheFallbackTextWithoutALogLine) {
    // No manager has been started yet, so the static lookups must also work without an instance.
    EXPECT_FALSE(Manager::HasLocalizedValue("play"));
    EXPECT_EQ(Manager::GetLocalizedValue("play"), "Text with key play not found, args=");

    WriteTable("localizedText_en", R"({"items":[{"key":"play","value":"Play"}]})");
    StartManager();
    EXPECT_EQ(Manager::GetLocalizedValue("nope"), "Text with key nope not found, args=");
    // The values are joined with commas, so that the fallback text shows what the caller passed.
    EXPECT_EQ(Manager::GetLocalizedValue("nope", {3, "x", 1.5}),
              "Text with key nope not found, args=3,x,1.5");
    // A missing key leaves no trace in the log; HasLocalizedValue is the way to tell it from a
    // real text.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizationManagerTest, ATextThatDoesNotFormatIsReportedAndFallsBack) {
    WriteTable("localizedText_en", R"({"items":[
        {"key":"round","value":"Round {0}"},
        {"key":"braces","value":"{{word}} {{{0}}}"}]})");
    StartManager();

    // The text needs one value and gets none, so formatting fails. The caller receives the same
    // fallback as for a missing key, but this time an error is logged.
    EXPECT_EQ(Manager::GetLocalizedValue("round"), "Text with key round not found, args=");
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{{LogLevel::Error, "Localization exception round, values="}}));
    // The failure is not remembered: the same key works as soon as its value is given.
    EXPECT_EQ(Manager::GetLocalizedValue("round", {3}), "Round 3");

    // Doubled braces stand for single ones, and in {{{0}}} the outer pairs become { and } around
    // the value 7.
    EXPECT_EQ(Manager::GetLocalizedValue("braces", {7}), "{word} {7}");
    // Still the one line from the failed lookup above; the two successful ones added nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(TextFormatTest, FillsPlaceholdersAndRefusesMalformedFormats) {
    // Two values make {2} the first index out of range.
    const std::vector<FormatArgument> two{"a", 2};
    struct Case {
        const char* format;
        std::optional<std::string> formatted;
    };
    // A space is accepted after the index but not before it. An index too large for a number is
    // refused instead of wrapping round, and so are format suffixes such as :D2 and single braces.
    // A refused format gives an empty optional, not an exception.
    const Case cases[] = {
        {"{1}-{0}-{1}", "2-a-2"},
        {"{0 }", "a"},
        {"{{0}}", "{0}"},
        {"}}{{", "}{"},
        {"Привет, {0}!", "Привет, a!"},
        {"{2}", std::nullopt},
        {"{99999999999999999999999}", std::nullopt},
        {"{0", std::nullopt},
        {"{}", std::nullopt},
        {"{x}", std::nullopt},
        {"{ 0}", std::nullopt},
        {"{0:D2}", std::nullopt},
        {"a } b", std::nullopt},
        {"a { b", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatText(c.format, two), c.formatted) << c.format;
    }
}

TEST_F(LocalizationManagerTest, ALaterManagerRemovesItselfAndTheFirstKeepsAnswering) {
    WriteTable("localizedText_en", R"({"items":[{"key":"play","value":"Play"}]})");
    // Registering the scene lets it be loaded twice, and each load creates another manager while
    // the first one is kept alive.
    world.RegisterScene(0, [](Engine::World& w) {
        w.CreateObject("Localization").AddComponent<LocalizationManager>();
    });
    world.LoadScene(0);
    world.Step(1.0f / 60);
    const Engine::Handle<Manager> first = Manager::Instance();
    ASSERT_TRUE(first);

    // The file changes, but the surviving manager loaded before and a duplicate loads nothing.
    WriteTable("localizedText_en", R"({"items":[{"key":"play","value":"Changed"}]})");
    world.LoadScene(0);
    // The loaded scene is searched before the kept-alive one.
    const Engine::Handle<Manager> second = world.FindAnyComponent<Manager>();
    ASSERT_TRUE(second);
    // The ids must differ, or the checks below would follow the surviving manager instead of the
    // newcomer.
    ASSERT_NE(second.Id(), first.Id());
    // The newcomer is still there after the load and removes itself during this frame, which
    // empties its handle.
    world.Step(1.0f / 60);

    EXPECT_FALSE(second);
    EXPECT_TRUE(first);
    EXPECT_EQ(Manager::Instance(), first);
    // "Play" and not "Changed" shows that the table in memory was neither replaced nor read again.
    EXPECT_EQ(Manager::GetLocalizedValue("play"), "Play");
}

// The shipped tables: both read cleanly and name the same keys, so that no label of either
// language falls back to its scene text.
TEST(LocalizationAssetsTest, BothTablesReadCleanlyWithTheSameKeys) {
    // Capturing starts before the first file is read, so the check at the end covers every report
    // of the reader. An item left out of both tables would go unnoticed by the key comparison
    // alone.
    Engine::LogCapture log;
    std::vector<std::vector<std::string>> keys;
    for (std::string_view name : {Manager::LocalizeFileNameRu, Manager::LocalizeFileNameEn}) {
        const std::optional<Engine::TextAsset> file =
            Engine::Resources::LoadText("Localization/" + std::string(name));
        ASSERT_TRUE(file) << name << " under " << Engine::Assets::Root();
        const std::optional<LocalizedData::LocalizationData> data = ReadLocalizationData(*file);
        ASSERT_TRUE(data) << name;
        std::vector<std::string>& fileKeys = keys.emplace_back();
        for (const LocalizedData::LocalizationItem& item : data->items) {
            fileKeys.push_back(item.key);
            // Labels show their texts with no values; the round's text takes the round number.
            const std::vector<FormatArgument> values = item.key == "round"
                                                           ? std::vector<FormatArgument>{3}
                                                           : std::vector<FormatArgument>{};
            // Formatting with no values also catches a stray brace or placeholder in a label,
            // which would make the lookup fall back at run time.
            EXPECT_TRUE(FormatText(item.value, values)) << name << ": " << item.key;
        }
        std::sort(fileKeys.begin(), fileKeys.end());
        // Once the keys are sorted, repeated ones are neighbours, so finding no equal pair means
        // that each key occurs once.
        EXPECT_EQ(std::adjacent_find(fileKeys.begin(), fileKeys.end()), fileKeys.end()) << name;
    }
    EXPECT_EQ(keys[0], keys[1]);
    for (const char* key : {"license_title",
                            "license_text",
                            "license_link",
                            "license_accept",
                            "play",
                            "victory",
                            "next_fight",
                            "defeat",
                            "try_again",
                            "replay",
                            "fighter_player",
                            "fighter_rival",
                            "round",
                            "choose_punch",
                            "choose_guard",
                            "zone_head",
                            "zone_chest",
                            "zone_groin",
                            "hit",
                            "block"}) {
        // The keys were sorted above, as binary_search requires. The English list stands for both,
        // since the two were just compared.
        EXPECT_TRUE(std::binary_search(keys[1].begin(), keys[1].end(), key)) << key;
    }
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace BaseModule::Localization
