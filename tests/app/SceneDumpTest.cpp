/*
 * Runs DumpScene into two string streams and checks its status, the dump and the errors. Scene 0
 * gets a full round trip: its dump is read into a fresh world under a holder object and written
 * out again, and both texts must agree. Scene 1 is checked for a few marks only, and scene 4 for
 * being refused.
 */
#include "app/SceneDump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/scenes/GameComponents.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneFile.h"

namespace Host {
namespace {

TEST(SceneDumpTest, SceneZeroIsPrintedAsAFileThatReadsBackTheSame) {
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_EQ(DumpScene(0, out, errors), 0) << errors.str();
    EXPECT_EQ(errors.str(), "");
    const std::string dump = out.str();
    for (const char* expected :
         {"\"name\": \"Windows\"", "\"type\": \"WindowsManager\"",
          "\"file\": \"scenes/game_window.json\"", "\"canExit\": true",
          "\"controller\": \"animators/fighter.json\"",
          // Where the build's settings go, never their values.
          "\"appsFlyerDevKeyAndroid\": \"<setting>\"", "\"appsFlyerDevKeyIos\": \"<setting>\"",
          "\"appsFlyerIosAppId\": \"<setting>\""}) {
        EXPECT_NE(dump.find(expected), std::string::npos) << expected;
    }

    FillComponentRegistry();
    Engine::World world;
    // The dump's objects are read in below this holder, so WriteChildrenText can write them back
    // without the holder itself appearing in the text.
    Engine::SceneObject& holder = world.Template("again", [](Engine::SceneObject&) {});
    ASSERT_EQ(Engine::ReadSceneText(world, dump, "dump.json", &holder), std::vector<std::string>{});
    // Line by line, so that a difference shows where it is rather than two whole scenes.
    std::istringstream again(Engine::WriteChildrenText(world, holder, false));
    std::istringstream first(dump);
    std::string line;
    std::string expected;
    // The dump drives the loop, so a shorter second text fails inside it, while a longer one is
    // caught only by the check after the loop.
    for (int number = 1; std::getline(first, expected); ++number) {
        ASSERT_TRUE(std::getline(again, line)) << "ends before line " << number;
        ASSERT_EQ(line, expected) << "line " << number;
    }
    EXPECT_FALSE(std::getline(again, line)) << "goes on after the dump's end";
}

TEST(SceneDumpTest, TheGalleryIsPrintedToo) {
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_EQ(DumpScene(1, out, errors), 0) << errors.str();
    EXPECT_NE(out.str().find("\"objects\""), std::string::npos);
    EXPECT_EQ(out.str().find("unregistered"), std::string::npos) << "every component is named";
}

TEST(SceneDumpTest, AnUnknownSceneIsAnError) {
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(DumpScene(4, out, errors), 2);
    // A refused scene leaves the output stream untouched; the reason goes to the error stream
    // alone.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(errors.str().find("no scene 4"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace Host
