#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "statistics/FacebookHandler.h"
#include "statistics/Statistic.h"
#include "statistics/ZelTrackerHandler.h"
#include "statistics/support/AnalyticsCallRecorder.h"

// A program of its own: the real handlers it makes stay in the process's list and would receive
// the events of every later test.
namespace Statistics {
namespace {

TEST(DefaultNetworksTest, TheDefaultsStartTheTrackerThenFacebookEachOnce) {
    Engine::World world;
    Testing::AnalyticsCallRecorder recorder;
    world.CreateObject("Statistic").AddComponent<Statistic>();

    const auto& handlers = Statistic::StatisticHandlers();
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_NE(dynamic_cast<ZelTrackerHandler*>(handlers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<FacebookHandler*>(handlers[1].get()), nullptr);
    EXPECT_EQ(recorder.Lines(), (std::vector<std::string>{"ZelTracker.Initialize()",
                                                          "Facebook.Init(null, null, null)"}));
}

}  // namespace
}  // namespace Statistics
