/*
 * Runs an AfkChecker on a simulated clock and counts its two events. A stretch without input as
 * long as the timeout, 5 seconds unless set, raises the away event once; the first action after
 * that raises the back event once. Further touches raise nothing but restart the count.
 */
#include <gtest/gtest.h>

#include "base/tools/AfkChecker.h"
#include "platform/core/World.h"

namespace BaseModule::Tools {
namespace {

constexpr float FrameTime = 0.25f;

class AfkCheckerTest : public ::testing::Test {
protected:
    AfkCheckerTest() {
        checker = &world.CreateObject("Afk").AddComponent<AfkChecker>();
        checker->onUserAfk.Subscribe([this] { ++away; });
        checker->onUserAction.Subscribe([this] { ++back; });
    }

    // Steps until the game clock reads `seconds`.
    void RunUntil(double seconds) {
        while (world.GetTime().time < seconds - 1e-6) {
            world.Step(FrameTime);
        }
    }

    void Touch() {
        world.GetInput().AddTouch({0, {10, 10}, Engine::TouchPhase::Began});
        world.Step(FrameTime);
        // Ending the input frame after the step keeps the touch from being seen as new in the next
        // one.
        world.GetInput().EndFrame();
    }

    Engine::World world;
    AfkChecker* checker = nullptr;
    int away = 0;
    int back = 0;
};

TEST_F(AfkCheckerTest, IdleForTheTimeoutIsAwayOnceAndATouchBringsThePlayerBackOnce) {
    RunUntil(4.75);
    EXPECT_EQ(away, 0);
    RunUntil(5.0);
    EXPECT_EQ(away, 1);
    EXPECT_TRUE(checker->IsAfk());
    RunUntil(9.0);
    EXPECT_EQ(away, 1);

    Touch();
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(checker->IsAfk());
    Touch();
    Touch();
    EXPECT_EQ(back, 1);

    // Counted from the last touch now: 5 seconds after it, not after the start.
    const double lastTouch = world.GetTime().time;
    RunUntil(lastTouch + 4.75);
    EXPECT_EQ(away, 1);
    RunUntil(lastTouch + 5.0);
    EXPECT_EQ(away, 2);
}

TEST_F(AfkCheckerTest, AHeldMouseButtonCountsAsAnActionAndTheTimeoutIsSettable) {
    checker->SetAfkTimeout(1.0f);
    RunUntil(1.0);
    EXPECT_EQ(away, 1);
    world.GetInput().PressMouse({5, 5});
    world.Step(FrameTime);
    world.GetInput().EndFrame();
    // No new press arrives in these steps; the button is merely held, and the player must stay
    // present without a second back event.
    world.Step(FrameTime);
    world.Step(FrameTime);
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(checker->IsAfk());
    world.GetInput().ReleaseMouse({5, 5});
    world.Step(FrameTime);
    world.GetInput().EndFrame();
    RunUntil(world.GetTime().time + 1.5);
    EXPECT_EQ(away, 2);
}

}  // namespace
}  // namespace BaseModule::Tools
