/*
 * Checks that a text resource is found by its path under the assets root, with the extension left
 * off. The fixture's temporary root is in place before each test writes its files, so lookups see
 * only those.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/resources/Resources.h"
#include "platform/resources/TemporaryAssets.h"

namespace Engine {
namespace {

// Reads from an assets folder of the test's own.
class ResourcesTest : public ::testing::Test {
protected:
    void Write(const std::string& relative, const std::string& text) {
        assets.Write(relative, text);
    }

    Testing::TemporaryAssets assets;
};

TEST_F(ResourcesTest, FindsTheFileOfAPathWithoutItsExtension) {
    // Both files fit the same path, and the .json one wins over the .txt one.
    Write("Localization/table.json", "json");
    Write("Localization/table.txt", "txt");
    Write("notes.txt", "plain");
    Write("raw", "as is");

    const std::optional<TextAsset> table = Resources::LoadText("Localization/table");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->text, "json");
    EXPECT_EQ(table->file, "Localization/table.json");
    EXPECT_EQ(Resources::LoadText("notes")->text, "plain");
    EXPECT_EQ(Resources::LoadText("raw")->file, "raw");
}

TEST_F(ResourcesTest, AMissingResourceOrAFolderIsNothing) {
    // The name exists on disk, but as a directory, which must not pass for a resource.
    std::filesystem::create_directories(assets.Path() / "Localization" / "folder");
    EXPECT_FALSE(Resources::LoadText("Localization/missing"));
    EXPECT_FALSE(Resources::LoadText("Localization/folder"));
}

}  // namespace
}  // namespace Engine
