/*
 * Checks what a World does when a component's routine, a coroutine, throws. The exception has to
 * end as one error line in the log, with the routine's frame destroyed, while the stepping, the
 * other routines and the late updates go on. A table of places to throw from runs twice: with the
 * failing routine started directly, and with it awaited by another routine, which then continues.
 * A last test lets a routine destroy its own component before it throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"

// Named, so that the log line's type names read the same in every build.
namespace Engine::RoutineFailureTesting {

constexpr float Frame = 1.0f / 60.0f;

// Sets a flag when the frame it lives in is destroyed.
struct FrameWitness {
    // Points at a flag outside the frame, because the flag is read after the frame has gone.
    bool* gone;
    ~FrameWitness() { *gone = true; }
};

class OperationThatThrows : public PendingOperation {
public:
    // Chooses the place of the failure: true throws as the wait begins, false lets Begin pass so
    // that the first check of IsDone throws.
    bool throwInBegin = false;
    void Begin(World&) override {
        if (throwInBegin) {
            throw std::runtime_error("punch missed");
        }
    }
    bool IsDone() const override { throw std::runtime_error("punch missed"); }
};

// Where a failing routine throws, and what it awaits before that.
enum class Where {
    AtItsStart,
    AfterSeconds,
    AfterANextFrame,
    AtTheEndOfTheFrame,
    InItsCondition,
    InItsOperationsBegin,
    InItsOperationsCheck,
    NotAStandardException,
};

// Counts its frames in two routines of its own; Fail throws where it is told to.
class Boxer : public ComponentOf<Boxer> {
public:
    int frames = 0;
    int endsOfFrame = 0;
    int lateUpdates = 0;
    bool failedFrameGone = false;
    // Set by the last statement of Fail, so it stays false only if the routine never resumes past
    // the failing wait.
    bool reachedAfterThrow = false;
    std::vector<std::string> steps;

    // Counts after the wait, so a routine started before the first step shows exactly one per
    // step.
    Routine CountFrames() {
        for (;;) {
            co_await WaitForNextFrame{};
            ++frames;
        }
    }
    Routine CountEndsOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame{};
            ++endsOfFrame;
        }
    }
    Routine Fail(Where where) {
        // Being a local, it goes when an exception unwinds the body and also when a suspended
        // frame is destroyed from outside, so it covers throws inside and outside the body.
        const FrameWitness witness{&failedFrameGone};
        // Lives in the coroutine's frame and therefore lasts as long as the routine can be waiting
        // on it.
        OperationThatThrows operation;
        switch (where) {
            case Where::AtItsStart:
                throw std::runtime_error("punch missed");
            case Where::AfterSeconds:
                // 0.05 seconds are about three frames of 1/60, well within the ten that the tests
                // step.
                co_await WaitForSeconds{0.05f};
                throw std::runtime_error("punch missed");
            case Where::AfterANextFrame:
                co_await WaitForNextFrame{};
                throw std::runtime_error("punch missed");
            case Where::AtTheEndOfTheFrame:
                co_await WaitForEndOfFrame{};
                throw std::runtime_error("punch missed");
            case Where::InItsCondition:
                // The return type has to be written out: without a return statement the lambda
                // would return void and could not serve as a condition.
                co_await WaitUntil{[]() -> bool { throw std::runtime_error("punch missed"); }};
                break;
            case Where::InItsOperationsBegin:
                operation.throwInBegin = true;
                co_await operation;
                break;
            case Where::InItsOperationsCheck:
                co_await operation;
                break;
            case Where::NotAStandardException:
                co_await WaitForNextFrame{};
                // An int carries no message, so the log can only name its type.
                throw 7;
        }
        reachedAfterThrow = true;
    }
    // Leaves a trace in `steps` to show how far it came after the inner routine failed.
    Routine AwaitAFailingOne(Where where) {
        steps.push_back("before");
        co_await Fail(where);
        steps.push_back("after");
        // One more wait shows that this routine is still scheduled after the failure, not merely
        // resumed once.
        co_await WaitForNextFrame{};
        steps.push_back("a frame later");
    }

protected:
    void LateUpdate() override { ++lateUpdates; }
};

struct FailureCase {
    std::string name;
    Where where;
    std::string error;
};

// GoogleTest finds this through the namespace of FailureCase and prints the row's name instead of
// its raw bytes.
void PrintTo(const FailureCase& row, std::ostream* out) {
    *out << row.name;
}

// A failing boxer in a corner of the ring, with its own counting routines, and another boxer
// whose routines have nothing to do with it.
class RoutineFailureTest : public ::testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override {
        // Both boxers count, so a failure that disturbed only its own component's routines can be
        // told from one that disturbed everyone's.
        failing.StartRoutine(failing.CountFrames());
        failing.StartRoutine(failing.CountEndsOfFrame());
        other.StartRoutine(other.CountFrames());
        other.StartRoutine(other.CountEndsOfFrame());
    }
    // Steps `count` frames; false if any let an exception out.
    bool Step(int count) {
        for (int i = 0; i < count; ++i) {
            // Catches everything, the thrown int included, so that an escaping exception becomes a
            // plain assertion failure in the test.
            try {
                world.Step(Frame);
            } catch (...) {
                return false;
            }
        }
        return true;
    }
    // Holds the full type name and the object's path from the root, so renaming the namespace, the
    // class or either object changes the expected text.
    std::string FailureLine(const std::string& error) const {
        return "Engine::RoutineFailureTesting::Boxer on 'Ring/Red corner': a routine failed and "
               "was stopped: " +
               error;
    }

    // The order matters: the objects are created in the world, the red and blue corners under the
    // ring. The references refer to objects made through the world and must not be used after it.
    World world;
    SceneObject& ring = world.CreateObject("Ring");
    Boxer& failing = world.CreateObject("Red corner", &ring).AddComponent<Boxer>();
    Boxer& other = world.CreateObject("Blue corner", &ring).AddComponent<Boxer>();
    LogCapture log;
};

TEST_P(RoutineFailureTest, IsLoggedAndStoppedWhileTheFrameAndTheOtherRoutinesGoOn) {
    const FailureCase& row = GetParam();
    // A routine that fails at its start must not throw out of the call that starts it either.
    EXPECT_NO_THROW(failing.StartRoutine(failing.Fail(row.where)));
    ASSERT_TRUE(Step(10)) << "the exception left the frame loop";

    // Comparing the whole log also shows that the failure is reported once and not again in each
    // of the later steps.
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error, FailureLine(row.error)}}));
    EXPECT_TRUE(failing.failedFrameGone) << "the failed routine's frame is destroyed";
    EXPECT_FALSE(failing.reachedAfterThrow);
    EXPECT_EQ(world.Routines().ActiveCount(), 4u) << "the four counting routines, and no more";
    for (const Boxer* boxer : {&failing, &other}) {
        EXPECT_EQ(boxer->frames, 10);
        EXPECT_EQ(boxer->endsOfFrame, 10);
        EXPECT_EQ(boxer->lateUpdates, 10) << "the frame's later steps";
    }
}

TEST_P(RoutineFailureTest, ARoutineAwaitingAFailedOneGoesOnAsIfItHadReturned) {
    const FailureCase& row = GetParam();
    EXPECT_NO_THROW(failing.StartRoutine(failing.AwaitAFailingOne(row.where)));
    ASSERT_TRUE(Step(10)) << "the exception left the frame loop";

    // Only the inner failure is logged; the routine that awaited it did not fail.
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error, FailureLine(row.error)}}));
    EXPECT_EQ(failing.steps, (std::vector<std::string>{"before", "after", "a frame later"}));
    EXPECT_TRUE(failing.failedFrameGone);
    EXPECT_FALSE(failing.reachedAfterThrow);
    // The awaiting routine has run to its end within the ten steps, which leaves the four from
    // SetUp.
    EXPECT_EQ(world.Routines().ActiveCount(), 4u);
    EXPECT_EQ(other.frames, 10);
}

// The error text depends on what is thrown and not on where: a standard exception gives its type
// and message, anything else its type alone.
INSTANTIATE_TEST_SUITE_P(
    Table, RoutineFailureTest,
    ::testing::Values(
        FailureCase{"AtItsStart", Where::AtItsStart, "std::runtime_error: punch missed"},
        FailureCase{"AfterSeconds", Where::AfterSeconds, "std::runtime_error: punch missed"},
        FailureCase{"AfterANextFrame", Where::AfterANextFrame, "std::runtime_error: punch missed"},
        FailureCase{"AtTheEndOfTheFrame", Where::AtTheEndOfTheFrame,
                    "std::runtime_error: punch missed"},
        FailureCase{"InItsCondition", Where::InItsCondition, "std::runtime_error: punch missed"},
        FailureCase{"InItsOperationsBegin", Where::InItsOperationsBegin,
                    "std::runtime_error: punch missed"},
        FailureCase{"InItsOperationsCheck", Where::InItsOperationsCheck,
                    "std::runtime_error: punch missed"},
        FailureCase{"NotAStandardException", Where::NotAStandardException,
                    "an exception of type int"}),
    [](const ::testing::TestParamInfo<FailureCase>& row) { return row.param.name; });

TEST(RoutineFailureOwnerTest, ARoutineThatDestroyedItsOwnComponentAndThenFailsIsStillLogged) {
    World world;
    LogCapture log;
    auto& boxer = world.CreateObject("Boxer").AddComponent<Boxer>();
    // The boxer is a parameter, not a capture, because a coroutine keeps its parameters in its
    // frame while captures stay in the lambda object.
    const auto destroyThenThrow = [](Boxer& self) -> Routine {
        co_await WaitForNextFrame{};
        // From here on `self` refers to a destroyed component and must not be touched. The
        // coroutine is still running, so its frame has to last until the exception is dealt with.
        self.GetWorld().DestroyImmediate(self.Owner());
        throw std::runtime_error("punch missed");
    };
    boxer.StartRoutine(destroyThenThrow(boxer));
    // One step is enough: it resumes the routine, which destroys its owner and throws at once.
    EXPECT_NO_THROW(world.Step(Frame));
    // The owner's type and path can no longer be read, so the line uses a fixed phrase in their
    // place.
    EXPECT_EQ(log.Lines(),
              (std::vector<LogLine>{{LogLevel::Error,
                                     "A destroyed component: a routine failed and "
                                     "was stopped: std::runtime_error: punch missed"}}));
    EXPECT_EQ(world.Routines().ActiveCount(), 0u);
}

}  // namespace Engine::RoutineFailureTesting
