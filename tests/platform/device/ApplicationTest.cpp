#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"

namespace Engine {
namespace {

TEST(ApplicationTest, QuitGoesToTheAttachedWorldOnly) {
    World first;
    World second;
    Application::Attach(first);
    Application::Attach(second);
    Application::Quit();
    EXPECT_TRUE(second.QuitRequested());
    EXPECT_FALSE(first.QuitRequested());
}

TEST(ApplicationTest, ADestroyedWorldIsNoLongerQuit) {
    auto world = std::make_unique<World>();
    Application::Attach(*world);
    EXPECT_TRUE(Application::IsAttached());
    world.reset();
    EXPECT_FALSE(Application::IsAttached());

    LogCapture log;
    Application::Quit();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Application::Quit: no world is attached; nothing to quit"));
}

TEST(ApplicationTest, FramePacingSettingsKeepWhatIsSet) {
    const int previousSync = Application::VSyncCount();
    const int previousRate = Application::TargetFrameRate();

    Application::SetVSyncCount(0);
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::VSyncCount(), 0);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    {
        LogCapture log;
        Application::SetVSyncCount(-1);
        EXPECT_EQ(Application::VSyncCount(), 0);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Application: vertical sync count -1 is negative; keeping 0"));
    }

    Application::SetVSyncCount(previousSync);
    Application::SetTargetFrameRate(previousRate);
}

TEST(ApplicationTest, IdentifierIsTheBuildSetting) {
    EXPECT_EQ(Application::ApplicationIdentifier(), "com.zel.boxing");
}

}  // namespace
}  // namespace Engine
