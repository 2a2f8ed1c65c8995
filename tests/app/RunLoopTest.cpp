#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "app/FrameSource.h"
#include "app/HostOptions.h"
#include "app/RunInput.h"
#include "app/RunLoop.h"
#include "app/StallGuard.h"
#include "platform/core/World.h"

// The one run loop, on a world with nothing in it: nothing ever moves on there and nothing can be
// pressed, so the stall guard sees a stall after a minute of game time. Frames of a second each
// keep the runs short.
namespace Host {
namespace {

class CountedFrames : public FrameSource {
public:
    explicit CountedFrames(RunKind kind, int closedAfter = 1000)
        : _kind(kind), _closedAfter(closedAfter) {}

    RunKind Kind() const override { return _kind; }
    void Attach(Engine::World& /*world*/) override {}
    bool BeginFrame(Engine::World& /*world*/, bool personInput, bool lastFrame) override {
        personInputs.push_back(personInput);
        lastFrames.push_back(lastFrame);
        return begun++ < _closedAfter;
    }
    float FrameSeconds() override { return 1.0f; }
    void EndFrame(Engine::World& /*world*/) override { ++ended; }
    int Finish(Engine::World& /*world*/, std::ostream& /*errors*/) override {
        ++finished;
        return 0;
    }

    int begun = 0;
    int ended = 0;
    int finished = 0;
    std::vector<bool> personInputs;
    std::vector<bool> lastFrames;

private:
    RunKind _kind;
    int _closedAfter;
};

// A driver whose part is over after `overAfter` frames, saying `ending` then.
class CountedDriver : public Driver {
public:
    CountedDriver(int overAfter, Ending ending, bool person = false)
        : _overAfter(overAfter), _ending(std::move(ending)), _person(person) {}

    void BeforeFrame(Engine::World& /*world*/) override { ++frames; }
    bool PersonAtTheControls() const override { return _person; }
    std::optional<Ending> Over(Engine::World& /*world*/) const override {
        return frames >= _overAfter ? std::optional(_ending) : std::nullopt;
    }
    bool LastFrameNext() const override { return frames + 1 == _overAfter; }

    int frames = 0;

private:
    int _overAfter;
    Ending _ending;
    bool _person;
};

class RunLoopTest : public ::testing::Test {
protected:
    int Run(FrameSource& frames, Driver& driver, const RunEnd& end) {
        // The recording, if the options name one, is the driver's to stand in for.
        Options noRecording = options;
        noRecording.replay.reset();
        RunInput input(noRecording, world);
        StallGuard guard(world);
        return RunLoop(world, frames, driver, input, guard, end, errors);
    }

    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }

    Options options;
    Engine::World world;
    std::ostringstream errors;
};

constexpr int NoEnd = 1 << 20;
const std::string StallLine =
    "boxing: the game stalled: nothing moved on for 60 s of game time and the player had nothing "
    "to press (no window shown)\n";

struct StallCase {
    const char* name;
    RunKind kind;
    int exitCode;
    // Frames stepped: up to the stall, or all that the run has.
    int frames;
};

class StallRuleTest : public RunLoopTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StallRuleTest, EndsEveryRunButAWindowsWhichSaysItOnceAndWaits) {
    options.frames = 300;
    CountedFrames frames(GetParam().kind, 300);
    CountedDriver driver(NoEnd, {});
    EXPECT_EQ(Run(frames, driver, RunEnd::Of(GetParam().kind, options)), GetParam().exitCode);
    EXPECT_EQ(errors.str(), StallLine);
    EXPECT_EQ(driver.frames, GetParam().frames);
    // A run that ended badly writes no picture.
    EXPECT_EQ(frames.finished, GetParam().exitCode == 0 ? 1 : 0);
}

// 61 frames of a second: the stall is said once more than 60 s have passed quietly.
INSTANTIATE_TEST_SUITE_P(Runs, StallRuleTest,
                         ::testing::Values(StallCase{"Headless", RunKind::Headless, 1, 61},
                                           StallCase{"Screenshot", RunKind::Screenshot, 1, 61},
                                           StallCase{"Window", RunKind::Window, 0, 300}),
                         [](const auto& row) { return std::string(row.param.name); });

struct EndCase {
    const char* name;
    RunKind kind;
    bool replay;
    int exitCode;
    std::string errors;
    int frames;
};

class EndConditionTest : public RunLoopTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndConditionTest, EachKindOfRunEndsItsOwnWay) {
    options.frames = 30;
    if (GetParam().replay) {
        // Only whether the run has a recording matters to its end; the driver stands in for it.
        options.replay = "recording.jsonl";
    }
    CountedFrames frames(GetParam().kind, 40);
    CountedDriver driver(10, {1, "lost its way"});
    EXPECT_EQ(Run(frames, driver, RunEnd::Of(GetParam().kind, options)), GetParam().exitCode);
    EXPECT_EQ(errors.str(), GetParam().errors);
    EXPECT_EQ(driver.frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EndConditionTest,
    ::testing::Values(
        // Headless ends with its driver, as the driver says.
        EndCase{"Headless", RunKind::Headless, false, 1, "boxing: lost its way\n", 10},
        // A screenshot leaves the scripted player's last screen on for its frames...
        EndCase{"Screenshot", RunKind::Screenshot, false, 0, "", 30},
        // ...and ends well with its recording.
        EndCase{"ScreenshotOfAReplay", RunKind::Screenshot, true, 0, "", 10},
        // A window goes on until it is closed.
        EndCase{"Window", RunKind::Window, false, 0, "", 40}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RunLoopTest, TheSourceKnowsTheLastFrameAheadAndWhoIsAtTheControls) {
    options.frames = 5;
    CountedFrames screenshot(RunKind::Screenshot);
    CountedDriver scripted(NoEnd, {});
    Run(screenshot, scripted, RunEnd::Of(RunKind::Screenshot, options));
    EXPECT_EQ(screenshot.lastFrames, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_EQ(screenshot.personInputs, std::vector<bool>(5, false));

    options.replay = "recording.jsonl";
    CountedFrames replayed(RunKind::Screenshot);
    CountedDriver recording(3, {});
    Run(replayed, recording, RunEnd::Of(RunKind::Screenshot, options));
    EXPECT_EQ(replayed.lastFrames, (std::vector<bool>{false, false, true}));

    CountedFrames window(RunKind::Window, 2);
    CountedDriver person(NoEnd, {}, true);
    Run(window, person, RunEnd::Of(RunKind::Window, options));
    EXPECT_EQ(window.personInputs, std::vector<bool>(3, true));
    EXPECT_EQ(window.ended, 2);
}

TEST_F(RunLoopTest, AGameThatQuitsEndsTheRunWell) {
    CountedFrames frames(RunKind::Window);
    CountedDriver driver(NoEnd, {});
    world.Quit();
    EXPECT_EQ(Run(frames, driver, RunEnd::Of(RunKind::Window, options)), 0);
    EXPECT_EQ(frames.begun, 0);
    EXPECT_EQ(frames.finished, 1);
}

}  // namespace
}  // namespace Host
