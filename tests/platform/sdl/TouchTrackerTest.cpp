/*
 * Sends finger events to a TouchTracker and checks the touches it reports, one frame at a time.
 * Each test mixes event calls with calls of Frame, which makes the tracker report into an Input,
 * and Phases reduces the result to what most checks compare. A report also moves the tracker on,
 * so the number of Frame calls and their place between the events are part of each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backends/sdl/TouchTracker.h"

namespace Engine::Sdl {
namespace {

// The Input is new on each call, so the touches returned come from this one Feed. Some tests drop
// the result and call this only to let a frame pass.
std::vector<Touch> Frame(TouchTracker& tracker) {
    Input input;
    tracker.Feed(input);
    std::vector<Touch> touches;
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
        touches.push_back(input.GetTouch(i));
    }
    return touches;
}

std::vector<TouchPhase> Phases(const std::vector<Touch>& touches) {
    std::vector<TouchPhase> phases;
    for (const Touch& touch : touches) {
        phases.push_back(touch.phase);
    }
    return phases;
}

using Phase = TouchPhase;

TEST(TouchTrackerTest, AFingerIsReportedEveryFrameItIsDown) {
    TouchTracker tracker;
    tracker.Down(9001, {10, 20});
    EXPECT_EQ(Phases(Frame(tracker)), (std::vector{Phase::Began}));
    EXPECT_EQ(Phases(Frame(tracker)), (std::vector{Phase::Stationary}));
    tracker.Move(9001, {15, 25});
    const std::vector<Touch> moved = Frame(tracker);
    EXPECT_EQ(Phases(moved), (std::vector{Phase::Moved}));
    EXPECT_EQ(moved[0].position, (Vector2{15, 25}));
    tracker.Up(9001, {16, 26});
    EXPECT_EQ(Phases(Frame(tracker)), (std::vector{Phase::Ended}));
    EXPECT_TRUE(Frame(tracker).empty());
}

TEST(TouchTrackerTest, ATapWithinOneFrameBeginsBeforeItEnds) {
    TouchTracker tracker;
    tracker.Down(7, {1, 1});
    // All three events come before the first report. The end is held back for a second frame,
    // which then carries the last position, {3, 3}.
    tracker.Move(7, {2, 2});
    tracker.Up(7, {3, 3});
    const std::vector<Touch> first = Frame(tracker);
    EXPECT_EQ(Phases(first), (std::vector{Phase::Began}));
    const std::vector<Touch> second = Frame(tracker);
    EXPECT_EQ(Phases(second), (std::vector{Phase::Ended}));
    EXPECT_EQ(second[0].position, (Vector2{3, 3}));
    EXPECT_EQ(tracker.FingersDown(), 0u);
}

TEST(TouchTrackerTest, FingersGetTheLowestFreeSmallIds) {
    TouchTracker tracker;
    tracker.Down(-5, {});
    tracker.Down(1234567890123, {});
    std::vector<Touch> touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[1].fingerId, 1);
    tracker.Up(-5, {});
    Frame(tracker);
    // The first finger's id is free again once its end was reported.
    tracker.Down(42, {});
    touches = Frame(tracker);
    ASSERT_EQ(touches.size(), 2u);
    // The finger that stayed down keeps id 1 and is now listed first; the new one takes the freed
    // 0 but comes second, so list order is not id order.
    EXPECT_EQ(touches[0].fingerId, 1);
    EXPECT_EQ(touches[1].fingerId, 0);
    EXPECT_EQ(touches[1].phase, Phase::Began);
}

TEST(TouchTrackerTest, LosingTheWindowCancelsEveryFinger) {
    TouchTracker tracker;
    tracker.Down(1, {});
    Frame(tracker);
    tracker.Down(2, {});
    tracker.CancelAll();
    // Finger 1 was reported before, so it is cancelled at once. Finger 2 was not, so it begins in
    // this frame and is cancelled in the next.
    EXPECT_EQ(Phases(Frame(tracker)), (std::vector{Phase::Canceled, Phase::Began}));
    EXPECT_EQ(Phases(Frame(tracker)), (std::vector{Phase::Canceled}));
    EXPECT_TRUE(Frame(tracker).empty());
}

TEST(TouchTrackerTest, EventsOfUnknownFingersAreIgnored) {
    TouchTracker tracker;
    tracker.Move(3, {});
    tracker.Up(3, {});
    EXPECT_TRUE(Frame(tracker).empty());
}

}  // namespace
}  // namespace Engine::Sdl
