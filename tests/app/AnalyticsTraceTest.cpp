/*
 * Attaches a trace recorder to a world, makes calls on the AppsFlyer and Facebook handlers, and
 * compares the analytics lines written to a string stream with the expected ones. The handlers are
 * never given the recorder: their calls reach it through the shared analytics layer, so it must be
 * in place before the first call.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/TraceRecorder.h"
#include "platform/core/World.h"
#include "statistics/AppsFlyerHandler.h"
#include "statistics/FacebookHandler.h"

// The trace's analytics lines: what reached an SDK surface, with settings' values hidden.
namespace {

// Cutting at the frame field also drops the closing brace, which is why the expected strings end
// without one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"event\":\"analytics\"") != std::string::npos) {
            // Frame and time at the end are the trace's, not the call's.
            lines.push_back(line.substr(0, line.find(",\"frame\":")));
        }
    }
    return lines;
}

TEST(AnalyticsTraceTest, ShowsEachCallWithItsArgumentsAndNoSettingsValue) {
    std::ostringstream trace;
    Engine::World world;
    // The recorder keeps a plain pointer to the stream, so `trace` is declared before `world` and
    // outlives it.
    world.CreateObject("Trace").AddComponent<Host::TraceRecorder>().out = &trace;

    Statistics::AppsFlyerHandler appsFlyer("secret-dev-key", "secret-app-id");
    appsFlyer.Initialize();
    appsFlyer.ReportEvent("fs_visit");
    FacebookHandler facebook;
    facebook.ReportEvent("progress", Engine::Analytics::EventParameters{{"level", std::int32_t{1}},
                                                                        {"mode", "hard \"x\""}});

    const std::string prefix = R"({"event":"analytics","network":)";
    EXPECT_EQ(
        Lines(trace.str()),
        (std::vector<std::string>{
            prefix + R"("AppsFlyer","call":"setAppsFlyerKey","args":["<setting>"])",
            prefix + R"("AppsFlyer","call":"setIsDebug","args":[true])",
            prefix + R"("AppsFlyer","call":"setAppID","args":["<setting>"])",
            prefix +
                R"("AppsFlyer","call":"init","args":["<setting>","AppsFlyerTrackerCallbacks"])",
            prefix + R"("AppsFlyer","call":"trackRichEvent","args":["fs_visit",{"fs_visit":"1"}])",
            prefix +
                R"("Facebook","call":"LogAppEvent","args":["progress",null,{"level":1,"mode":"hard \"x\""}])",
        }));
    // Searches the whole trace, not just the analytics lines; both settings contain this word, so
    // one search covers them.
    EXPECT_EQ(trace.str().find("secret"), std::string::npos);
}

}  // namespace
