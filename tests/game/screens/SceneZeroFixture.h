#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/ScriptedPlayer.h"
#include "app/ShownWindow.h"
#include "base/tools/Storage.h"
#include "base/windows/WindowsManager.h"
#include "game/fight/GameController.h"
#include "game/scenes/MainScene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/PointerScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

// The real scene 0 in a world of its own, with its preferences in a fresh folder, driven only by
// pointer input on screen positions.
class SceneZeroFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        _dataDirectory =
            std::filesystem::temp_directory_path() /
            ("boxing-screens-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDirectory);
        Engine::PlayerPrefs::SetDataDirectory(_dataDirectory);
    }

    void TearDown() override {
        world.reset();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(_dataDirectory);
    }

    void StartGame(int screenWidth = 720, int screenHeight = 1280) {
        world = std::make_unique<Engine::World>();
        Engine::Application::Attach(*world);
        world->Service<Engine::UI::Screen>().SetSize(screenWidth, screenHeight);
        MainScene::Register(*world);
        world->LoadScene(MainScene::BuildIndex);
        // The first window opens in the first frame.
        world->Step(Frame);
    }

    template <class WindowClass>
    WindowClass* Showing() const {
        return Host::ShownWindow<WindowClass>();
    }

    GameController& Controller() const { return *world->FindAnyComponent<GameController>(); }

    // A press and a release on the control's centre, as a finger would.
    void Click(const Engine::Component& control) {
        Engine::UI::PointerScript pointer;
        pointer.Click(control.GetComponent<Engine::UI::RectTransform>()->ScreenCenter());
        pointer.Run(*world, Frame);
    }

    // Frames until `done` holds, the scripted player (if any) at the controls; false if it never
    // did within `seconds` of game time.
    template <class Condition>
    bool RunUntil(Condition done, Host::ScriptedPlayer* player = nullptr, float seconds = 300.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) {
            if (done()) {
                return true;
            }
            if (player != nullptr) {
                player->BeforeFrame(*world);
            }
            world->Step(Frame);
        }
        return done();
    }

    std::unique_ptr<Engine::World> world;

private:
    std::filesystem::path _dataDirectory;
};
