#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/scenes/MainScene.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Screen.h"

// Scene 0 loaded into a world at a screen size and the fixed step of 1/60 s, with its preferences
// in a fresh folder of `label`'s that goes when this does.
class SceneZeroWorld {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    SceneZeroWorld(Engine::World& world, const std::string& label, int width, int height)
        : _data(std::filesystem::temp_directory_path() /
                ("boxing-" + label + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_data);
        Engine::PlayerPrefs::SetDataDirectory(_data);
        Engine::Application::Attach(world);
        world.Service<Engine::UI::Screen>().SetSize(width, height);
        world.SetFixedDeltaTime(Frame);
        MainScene::Register(world);
        world.LoadScene(MainScene::BuildIndex);
    }
    ~SceneZeroWorld() {
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(_data);
    }
    SceneZeroWorld(const SceneZeroWorld&) = delete;
    SceneZeroWorld& operator=(const SceneZeroWorld&) = delete;

private:
    std::filesystem::path _data;
};
