/*
 * Reads the main scene and the files it names, and checks that this gives no errors and that the
 * window templates are wired as the game expects. One test only runs the scene's own check; the
 * other loads the scene into a world and inspects the window manager's templates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/windows/WindowsManager.h"
#include "game/scenes/MainScene.h"
#include "game/screens/GameWindow.h"
#include "game/screens/WindowType.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneFile.h"
#include "platform/ui/Screen.h"

namespace {

TEST(SceneFilesTest, SceneZeroAndTheFilesItNamesReadWithoutAnError) {
    EXPECT_EQ(MainScene::Check(), std::vector<std::string>{});
}

TEST(SceneFilesTest, TheWindowManagerGetsATemplateForEachWindowIdWithItsId) {
    Engine::World world;
    world.Service<Engine::UI::Screen>().SetSize(720, 1280);
    // Starts with a dummy entry, so the assertion below also fails if the scene's builder was
    // never called.
    std::vector<std::string> errors{"not read"};
    world.RegisterScene(0, [&](Engine::World& w) { errors = MainScene::Read(w); });
    world.LoadScene(0);
    ASSERT_EQ(errors, std::vector<std::string>{});
    const auto manager = world.FindAnyComponent<BaseModule::Windows::WindowsManager>();
    ASSERT_TRUE(manager);
    // The sizes must match before the list is indexed: each window's id doubles as its position in
    // the list, and the loop checks both.
    ASSERT_EQ(manager->windows.size(), Engine::EnumNames<WindowType>().entries.size());
    for (const auto& [type, name] : Engine::EnumNames<WindowType>().entries) {
        const auto& root = manager->windows[static_cast<std::size_t>(ToId(type))];
        ASSERT_TRUE(root) << name;
        EXPECT_EQ(root->GetComponent<BaseModule::Windows::Window>()->id, ToId(type)) << name;
    }
    // Both caption colours of the agreement's play button are fields, set by the file.
    const std::string license = Engine::WriteTemplateText(
        world, *manager->windows[static_cast<std::size_t>(ToId(WindowType::License))], false);
    EXPECT_NE(license.find("\"activeColor\": [1, 1, 1, 1]"), std::string::npos) << license;
    EXPECT_NE(license.find("\"inactiveColor\": [0.5, 0.5, 0.5, 1]"), std::string::npos);
    // The fight screen's inner handles point into its own template.
    const auto& game = *manager->windows[static_cast<std::size_t>(ToId(WindowType::Game))];
    const GameWindow& window = *game.GetComponent<GameWindow>();
    // Guards the index 2 used below, the last of the three zones.
    ASSERT_EQ(window.attackZones.size(), 3u);
    EXPECT_TRUE(window.attackZones[2].button->Owner().IsDescendantOf(game));
    EXPECT_EQ(window.attackZones[2].punchZone, Fighter::PunchZone::Groin);
    EXPECT_TRUE(window.enemyHealth.progressBar->Owner().IsDescendantOf(game));
}

}  // namespace
