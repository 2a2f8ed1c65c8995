/*
 * Starts scene 0 and checks that the start-up component turns vertical sync off and sets the
 * target frame rate. The scene text is read from its file, given a frame rate if the case has one,
 * and loaded into a new world that is stepped once before the settings are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "game/scenes/GameComponents.h"
#include "game/scenes/MainScene.h"
#include "game/screens/LicenseWindow.h"
#include "game/screens/SceneZeroFixture.h"
#include "platform/core/Assets.h"
#include "platform/device/Application.h"
#include "platform/scenes/SceneFile.h"

namespace {

struct FramePacingCase {
    std::string name;
    // Empty leaves the scene text untouched, so the rate already in effect there is what gets
    // tested.
    std::optional<int> sceneFrameRate;  // the start-up component's frameRate in the scene file
    int targetFrameRate;
};

void PrintTo(const FramePacingCase& row, std::ostream* out) {
    *out << row.name;
}

// Scene 0 as its file has it, or with the start-up component's frame rate set in the file.
class FramePacingTest : public SceneZeroFixture,
                        public ::testing::WithParamInterface<FramePacingCase> {
protected:
    // These settings are shared by the whole process, so they are saved here and put back in
    // TearDown. The values set in between, 1 and -1, differ from every expected result, so a
    // start-up that did nothing would fail.
    void SetUp() override {
        SceneZeroFixture::SetUp();
        _previousSync = Engine::Application::VSyncCount();
        _previousRate = Engine::Application::TargetFrameRate();
        // What the window would have before the game says otherwise.
        Engine::Application::SetVSyncCount(1);
        Engine::Application::SetTargetFrameRate(-1);
    }
    void TearDown() override {
        Engine::Application::SetVSyncCount(_previousSync);
        Engine::Application::SetTargetFrameRate(_previousRate);
        SceneZeroFixture::TearDown();
    }

    void StartGameWithFrameRate(std::optional<int> frameRate) {
        std::string text = Engine::Assets::ReadText(MainScene::File).value_or("");
        if (frameRate) {
            const std::regex controller("\"type\"\\s*:\\s*\"ApplicationController\"");
            ASSERT_TRUE(std::regex_search(text, controller)) << "scene 0 has no start-up component";
            // "$&" stands for the matched text, so a rate of 45 gives "type":
            // "ApplicationController", "frameRate": 45 within the same JSON object.
            text = std::regex_replace(text, controller,
                                      "$&, \"frameRate\": " + std::to_string(*frameRate));
        }
        world = std::make_unique<Engine::World>();
        Engine::Application::Attach(*world);
        world->Service<Engine::UI::Screen>().SetSize(720, 1280);
        // The text is captured by value because the world keeps this builder after the function
        // has returned.
        world->RegisterScene(MainScene::BuildIndex, [text](Engine::World& w) {
            FillComponentRegistry();
            EXPECT_EQ(Engine::ReadSceneText(w, text, MainScene::File), std::vector<std::string>{});
        });
        world->LoadScene(MainScene::BuildIndex);
        world->Step(Frame);
    }

private:
    int _previousSync = 1;
    int _previousRate = -1;
};

TEST_P(FramePacingTest, StartUpSwitchesVerticalSyncOffAndSetsTheFrameRate) {
    StartGameWithFrameRate(GetParam().sceneFrameRate);
    // Separates a start-up that never ran from one that set the wrong values.
    ASSERT_NE(Showing<LicenseWindow>(), nullptr) << "the start-up component ran";
    EXPECT_EQ(Engine::Application::VSyncCount(), 0);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), GetParam().targetFrameRate);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FramePacingTest,
                         ::testing::Values(FramePacingCase{"TheSceneLeavesItAt60", std::nullopt,
                                                           60},
                                           FramePacingCase{"TheScenesOwnRate", 45, 45}),
                         [](const auto& row) { return row.param.name; });

}  // namespace
