/*
 * Checks which log lines the tracker facade leaves behind with two different implementations under
 * it, and that the shared instance stays one object. Each table row pairs a call with the line
 * expected from the stub; the parameterized test builds a new facade, starts the log capture,
 * makes the call and compares the complete list of lines. With the iOS implementation the same
 * five calls must leave just the facade's own start line.
 */
#include "statistics/tracker/ZelTracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "statistics/tracker/IosZelTrackerImpl.h"
#include "statistics/tracker/StubZelTrackerImpl.h"

namespace {

using Engine::LogLevel;
using Engine::LogLine;

const std::string StartLine = "-----------START INIT ZEL TRACKER-----------------";

struct FacadeCall {
    std::string name;
    std::function<void(ZelTracker&)> call;
    std::string stubLine;
};

// gtest finds this by argument-dependent lookup and names the row in its messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const FacadeCall& row, std::ostream* out) {
    *out << row.name;
}

class StubTrackerTest : public ::testing::TestWithParam<FacadeCall> {};

TEST_P(StubTrackerTest, WritesItsOneFixedLineWhateverTheArguments) {
    ZelTracker facade(std::make_unique<StubZelTrackerImpl>());
    Engine::LogCapture log;
    GetParam().call(facade);
    std::vector<LogLine> expected;
    // Initialize is the one row that expects two lines, the facade's before the stub's; LogEvent,
    // for one, expects just "Stub ZELTracker LOG EVENT".
    if (GetParam().name == "Initialize") {
        expected.push_back({LogLevel::Info, StartLine});
    }
    expected.push_back({LogLevel::Info, GetParam().stubLine});
    EXPECT_EQ(log.Lines(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StubTrackerTest,
    ::testing::Values(
        FacadeCall{"Initialize", [](ZelTracker& tracker) { tracker.Initialize(); },
                   "Stub ZELTracker INITIALIZE"},
        FacadeCall{"LogNewLevel", [](ZelTracker& tracker) { tracker.LogNewLevel(3, "{\"a\":1}"); },
                   "Stub ZELTracker LOG LEVEL"},
        FacadeCall{"LogAdClick",
                   [](ZelTracker& tracker) {
                       tracker.LogAdClick(7, "net", "place", 0.25f, "exact", "{}");
                   },
                   "Stub ZELTracker LOG AD CLICK"},
        FacadeCall{"LogAdRewarded",
                   [](ZelTracker& tracker) { tracker.LogAdRewarded(1, "", "", 0.0f, "", ""); },
                   "Stub ZELTracker LOG AD"},
        FacadeCall{"LogEvent", [](ZelTracker& tracker) { tracker.LogEvent("fs_visit", ""); },
                   "Stub ZELTracker LOG EVENT"}),
    [](const ::testing::TestParamInfo<FacadeCall>& row) { return row.param.name; });

TEST(IosTrackerTest, ThroughTheFacadeOnlyTheFacadesInitializeLineIsWritten) {
    ZelTracker facade(std::make_unique<IosZelTrackerImpl>());
    Engine::LogCapture log;
    facade.Initialize();
    facade.LogNewLevel(3, "{}");
    facade.LogAdClick(7, "net", "place", 0.25f, "exact", "{}");
    facade.LogAdRewarded(7, "net", "place", 0.25f, "exact", "{}");
    facade.LogEvent("fs_visit", "");
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Info, StartLine}}));
}

TEST(ZelTrackerInstanceTest, IsMadeOnceAndKept) {
    ZelTracker& first = ZelTracker::Instance();
    // Compares addresses, so an equal but newly made tracker would fail.
    EXPECT_EQ(&ZelTracker::Instance(), &first);
}

}  // namespace
