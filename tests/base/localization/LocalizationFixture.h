#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/localization/LocalizationManager.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/TemporaryFolder.h"

namespace BaseModule::Localization::Testing {

// A world whose assets are a folder of the test's own, on a device of a chosen language. The
// assets root and the language override are put back afterwards.
class LocalizationFixture : public ::testing::Test {
protected:
    LocalizationFixture() : _previousRoot(Engine::Assets::Root()) {
        Engine::Assets::SetRoot(_assets.Path());
        std::filesystem::create_directories(_assets.Path() / "Localization");
        SetDeviceLanguage("en");
    }
    ~LocalizationFixture() override {
        Engine::Assets::SetRoot(_previousRoot);
        Engine::Application::SetSystemLanguageOverride("");
    }

    static void SetDeviceLanguage(const std::string& code) {
        ASSERT_TRUE(Engine::Application::SetSystemLanguageOverride(code));
    }

    // Writes assets/Localization/<fileName>.json.
    void WriteTable(const std::string& fileName, const std::string& json) {
        Engine::Testing::WriteBytes(_assets.Path() / "Localization" / (fileName + ".json"), json);
    }

    // A manager on a new object of the scene, started by one frame.
    LocalizationManager& StartManager() {
        auto& manager = world.CreateObject("Localization").AddComponent<LocalizationManager>();
        world.Step(1.0f / 60);
        return manager;
    }

    Engine::World world;
    Engine::LogCapture log;

private:
    Engine::Testing::TemporaryFolder _assets;
    std::filesystem::path _previousRoot;
};

}  // namespace BaseModule::Localization::Testing
