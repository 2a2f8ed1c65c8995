/*
 * Checks the two lives of a frame rate counter: removed with its object on the second step, or
 * kept as a display that writes its label on the first step and again once the interval has
 * passed. The fixture sets both options before the first step, and a handle tells whether the
 * object still exists.
 */
#include <gtest/gtest.h>

#include "base/tools/FpsCounter.h"
#include "platform/core/World.h"
#include "platform/ui/TextLabel.h"

namespace BaseModule::Tools {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;

class FpsCounterTest : public ::testing::Test {
protected:
    FpsCounter& Counter(bool keepDisplay) {
        Engine::SceneObject& object = world.CreateObject("Fps");
        label = &object.AddComponent<Engine::UI::TextLabel>();
        FpsCounter& counter = object.AddComponent<FpsCounter>();
        counter.SetKeepDisplay(keepDisplay);
        counter.SetUpdateInterval(0.5f);
        return counter;
    }

    Engine::World world;
    Engine::UI::TextLabel* label = nullptr;
};

TEST_F(FpsCounterTest, RemovesItsObjectOneFrameAfterItStarts) {
    const Engine::Handle<Engine::SceneObject> object = Counter(false).Owner().Self();
    world.Step(FrameTime);
    EXPECT_TRUE(object);
    world.Step(FrameTime);
    EXPECT_FALSE(object);
}

TEST_F(FpsCounterTest, KeptAsADisplayItShowsTheRateAndRefreshesItEveryInterval) {
    const Engine::Handle<Engine::SceneObject> object = Counter(true).Owner().Self();
    world.Step(FrameTime);
    ASSERT_TRUE(object);
    // Frames run back to back here, far faster than 29 a second.
    ASSERT_EQ(label->Text().rfind("FPS: ", 0), 0u);
    EXPECT_EQ(label->Color(), (Engine::Color{0, 1, 0, 1}));
    const std::string first = label->Text();

    // The rate itself varies from run to run, so a cleared label is what reveals the next write.
    label->SetText("");
    // 29 frames make about 0.483 s, short of the 0.5 s interval; the thirtieth completes it.
    for (int i = 0; i < 29; ++i) {
        world.Step(FrameTime);
    }
    EXPECT_EQ(label->Text(), "");
    world.Step(FrameTime);
    EXPECT_EQ(label->Text().rfind("FPS: ", 0), 0u);
    EXPECT_TRUE(object);
}

}  // namespace
}  // namespace BaseModule::Tools
