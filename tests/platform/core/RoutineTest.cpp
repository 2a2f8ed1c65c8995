#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace Engine {
namespace {

constexpr float Frame = 1.0f / 60.0f;

class Waiter : public ComponentOf<Waiter> {
public:
    std::vector<std::string> log;
    std::int64_t resumedAtFrame = -1;
    bool flag = false;

    Routine WaitThenMark(float seconds) {
        co_await WaitForSeconds{seconds};
        resumedAtFrame = GetWorld().GetTime().frameCount;
        log.push_back("marked");
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await WaitForNextFrame{};
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer end");
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag seen");
        co_await WaitForEndOfFrame{};
        log.push_back("end of frame");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    Waiter& waiter = world.CreateObject("waiter").AddComponent<Waiter>();
};

TEST_F(RoutineTest, SecondsOfGameTimeAtTheFixedStep) {
    waiter.StartRoutine(waiter.WaitThenMark(0.2f));
    for (int i = 0; i < 20; ++i) {
        world.Step(Frame);
    }
    EXPECT_EQ(waiter.resumedAtFrame, 12) << "0.2 s is exactly 12 frames at 1/60 s";
}

TEST_F(RoutineTest, NestedRoutinesConditionsAndEndOfFrame) {
    waiter.StartRoutine(waiter.Outer());
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"outer start", "inner start"}));
    world.Step(Frame);
    EXPECT_EQ(waiter.log.back(), "outer end");
    world.Step(Frame);
    EXPECT_EQ(waiter.log.back(), "outer end");
    waiter.flag = true;
    world.Step(Frame);
    EXPECT_EQ(waiter.log, (std::vector<std::string>{"outer start", "inner start", "inner end",
                                                    "outer end", "flag seen", "end of frame"}));
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWithoutResumingWhenItsComponentGoes) {
    waiter.StartRoutine(waiter.WaitThenMark(0.1f));
    world.DestroyImmediate(waiter.Owner());
    for (int i = 0; i < 20; ++i) {
        world.Step(Frame);
    }
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
    waiter.StartRoutine(waiter.WaitThenMark(0.1f));
    waiter.Owner().SetActive(false);
    waiter.Owner().SetActive(true);
    for (int i = 0; i < 20; ++i) {
        world.Step(Frame);
    }
    EXPECT_TRUE(waiter.log.empty());
}

class SelfDestroyer : public ComponentOf<SelfDestroyer> {
public:
    Routine DestroySelfLater() {
        co_await WaitForNextFrame{};
        GetWorld().DestroyImmediate(Owner());
    }
};

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObject) {
    auto& destroyer = world.CreateObject("d").AddComponent<SelfDestroyer>();
    Handle<SelfDestroyer> handle(destroyer);
    destroyer.StartRoutine(destroyer.DestroySelfLater());
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

// An outside operation that the test finishes by hand.
class ManualOperation : public PendingOperation {
public:
    World* begunIn = nullptr;
    int begun = 0;
    bool done = false;

    void Begin(World& world) override {
        begunIn = &world;
        ++begun;
    }
    bool IsDone() const override { return done; }
};

class OperationWaiter : public ComponentOf<OperationWaiter> {
public:
    ManualOperation* operation = nullptr;
    std::int64_t resumedAtFrame = -1;

    Routine WaitForIt() {
        ManualOperation own;
        operation = &own;
        co_await own;
        resumedAtFrame = GetWorld().GetTime().frameCount;
        operation = nullptr;
    }
};

TEST_F(RoutineTest, AnOutsideOperationIsBegunOnceInTheWorldAndResumesTheFrameItIsDone) {
    auto& operationWaiter = world.CreateObject("o").AddComponent<OperationWaiter>();
    operationWaiter.StartRoutine(operationWaiter.WaitForIt());
    ManualOperation& operation = *operationWaiter.operation;
    EXPECT_EQ(operation.begunIn, &world);
    world.Step(Frame);
    world.Step(Frame);
    EXPECT_EQ(operationWaiter.resumedAtFrame, -1);
    EXPECT_EQ(operation.begun, 1);
    operation.done = true;  // the routine's end takes the operation with it
    world.Step(Frame);
    EXPECT_EQ(operationWaiter.resumedAtFrame, 3);
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

}  // namespace
}  // namespace Engine
