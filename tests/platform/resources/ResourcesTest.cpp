#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Assets.h"
#include "platform/prefs/TemporaryFolder.h"
#include "platform/resources/Resources.h"

namespace Engine {
namespace {

// Points the assets root at a folder of the test's own and puts the old root back.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() : _previousRoot(Assets::Root()) { Assets::SetRoot(folder.Path()); }
    ~ResourcesTest() override { Assets::SetRoot(_previousRoot); }

    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((folder.Path() / relative).parent_path());
        Testing::WriteBytes(folder.Path() / relative, text);
    }

    Testing::TemporaryFolder folder;

private:
    std::filesystem::path _previousRoot;
};

TEST_F(ResourcesTest, FindsTheFileOfAPathWithoutItsExtension) {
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
    std::filesystem::create_directories(folder.Path() / "Localization" / "folder");
    EXPECT_FALSE(Resources::LoadText("Localization/missing"));
    EXPECT_FALSE(Resources::LoadText("Localization/folder"));
}

}  // namespace
}  // namespace Engine
