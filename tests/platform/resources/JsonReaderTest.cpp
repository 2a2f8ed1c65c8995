/*
 * Checks that reading JSON text gives either a document or an error that says where the trouble
 * is. The error starts with the source name passed in beside the text, followed by a line and
 * column for bad syntax or a path of members and indexes for a bad value. Values are then reached
 * through typed accessors that answer with nothing when the kind does not match.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/JsonReader.h"
#include "platform/resources/JsonValue.h"

namespace Engine {
namespace {

TEST(JsonReaderTest, ReadsObjectsArraysAndScalarsInDocumentOrder) {
    const JsonReadResult read = ReadJson(
        R"({"items":[{"key":"a","value":"привет"},{"key":"b","value":null}],"n":2.5,"ok":true,"n":3})",
        "data.json");
    ASSERT_TRUE(read.document) << read.error;
    const JsonValue& root = *read.document;
    ASSERT_EQ(root.GetKind(), JsonValue::Kind::Object);
    // The names keep both entries of the repeated "n", although a lookup gives only one value.
    EXPECT_EQ(root.MemberNames(), (std::vector<std::string>{"items", "n", "ok", "n"}));
    // A repeated name reads as its last value.
    EXPECT_EQ(root.Member("n")->AsNumber(), 3.0);
    EXPECT_EQ(root.Member("ok")->AsBoolean(), true);
    // An absent member is a null pointer, while a member written as null is a real value of kind
    // Null.
    EXPECT_EQ(root.Member("missing"), nullptr);

    const std::vector<JsonValue>& items = root.Member("items")->Elements();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(*items[0].Member("key")->AsString(), "a");
    EXPECT_EQ(*items[0].Member("value")->AsString(), "привет");
    EXPECT_EQ(items[1].Member("value")->GetKind(), JsonValue::Kind::Null);
    EXPECT_EQ(items[1].Member("value")->AsString(), nullptr);
    EXPECT_EQ(items[1].Member("key")->AsNumber(), std::nullopt);
}

TEST(JsonReaderTest, ABadDocumentNamesTheSourceAndWhere) {
    const JsonReadResult read = ReadJson("{\n  \"items\": [\n    {\"key\": }\n  ]\n}", "x/y.json");
    EXPECT_FALSE(read.document);
    EXPECT_EQ(read.error.rfind("x/y.json: not valid JSON: parse error at line 3, column", 0), 0u)
        << read.error;

    // Empty text is not a document, and neither are two values in a row.
    EXPECT_FALSE(ReadJson("", "empty.json").document);
    EXPECT_FALSE(ReadJson("{} {}", "two.json").document);
}

TEST(JsonReaderTest, ANumberTooLargeNamesItsField) {
    // Both signs are covered, as 1e400 is beyond a double either way. A number that is itself the
    // root has no path, so the message says "the document".
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"items":[{"key":"a","value":1},{"key":"b","value":-1e400}]})",
         "t.json: items[1].value: the number -1e400 is too large"},
        {R"([[1, 2], 3, 1e400])", "t.json: [2]: the number 1e400 is too large"},
        {"1e400", "t.json: the document: the number 1e400 is too large"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadJson(c.text, "t.json").error, c.error);
    }
}

TEST(JsonReaderTest, RefusesNestingTooDeepToWalkSafely) {
    const std::string deep(100000, '[');
    // The brackets balance, so depth is the only reason to refuse this text. The 200 levels below
    // stay under the limit of 256.
    const JsonReadResult read = ReadJson(deep + std::string(100000, ']'), "deep.json");
    EXPECT_FALSE(read.document);
    EXPECT_EQ(read.error, "deep.json: nested deeper than 256 levels");

    const std::string fine = std::string(200, '[') + std::string(200, ']');
    EXPECT_TRUE(ReadJson(fine, "fine.json").document);
}

}  // namespace
}  // namespace Engine
