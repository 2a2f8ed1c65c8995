/*
 * Checks which SDK calls each statistics handler makes for each kind of report. A row pairs a
 * function that makes a handler with one that calls it, and the test compares the lines noted by
 * the call recorder with the row's expected list, so that no real SDK result is needed. The same
 * six calls are run against all four handlers, which makes the gaps as visible as the calls: an
 * empty list states that the handler must stay silent. Separate tests cover the marking of
 * settings, a parameter without a value and the handlers' type numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/Application.h"
#include "statistics/AppMetricHandler.h"
#include "statistics/AppsFlyerHandler.h"
#include "statistics/FacebookHandler.h"
#include "statistics/ZelTrackerHandler.h"
#include "statistics/support/AnalyticsCallRecorder.h"

namespace Statistics {
namespace {

using Engine::Analytics::EventParameters;

struct HandlerCall {
    std::string name;
    // A function and not a finished handler: the rows must be copyable, which a unique_ptr is not,
    // and each test gets a fresh handler this way.
    std::function<std::unique_ptr<IStatisticHandler>()> make;
    std::function<void(IStatisticHandler&)> call;
    // The full list of expected calls in order, one line each; empty means that nothing may be
    // called.
    std::vector<std::string> reached;
};

void PrintTo(const HandlerCall& row, std::ostream* out) {
    *out << row.name;
}

std::unique_ptr<IStatisticHandler> AppMetrica() {
    return std::make_unique<AppMetricHandler>();
}
std::unique_ptr<IStatisticHandler> AppsFlyer() {
    // The expected calls show the key twice but not this second argument: setAppID is expected to
    // get the application's identifier.
    return std::make_unique<AppsFlyerHandler>("dev-key", "ios-app-id");
}
std::unique_ptr<IStatisticHandler> Facebook() {
    return std::make_unique<FacebookHandler>();
}
std::unique_ptr<IStatisticHandler> Tracker() {
    return std::make_unique<ZelTrackerHandler>();
}

void Initialize(IStatisticHandler& handler) {
    handler.Initialize();
}
void NewLevel(IStatisticHandler& handler) {
    handler.NewLevel(3, "{\"a\":1}");
}
void AdClicked(IStatisticHandler& handler) {
    // 0.25 has an exact binary form, so the float prints as 0.25 with no rounding digits.
    handler.AdClicked(7, "net", "place", 0.25f, "exact", "{}");
}
void AdWatched(IStatisticHandler& handler) {
    handler.AdWatched(7, "net", "place", 0.25f, "exact", "{}");
}
void Report(IStatisticHandler& handler) {
    handler.ReportEvent("fs_visit");
}
void ReportWithParameters(IStatisticHandler& handler) {
    // One number and one text, to show which handlers keep a value's type: Facebook gets level as
    // 1, AppsFlyer as "1".
    handler.ReportEvent("progress", EventParameters{{"level", std::int32_t{1}}, {"mode", "hard"}});
}

class NetworkHandlerTest : public ::testing::TestWithParam<HandlerCall> {};

TEST_P(NetworkHandlerTest, MakesExactlyTheSdkCallsOfItsNetwork) {
    const HandlerCall& row = GetParam();
    const std::unique_ptr<IStatisticHandler> handler = row.make();
    // Created after the handler, so the lines cover the call under test and not the handler's
    // construction.
    Testing::AnalyticsCallRecorder recorder;
    row.call(*handler);
    // Comparing whole lists makes an extra, missing or reordered call fail, not just a wrong one.
    EXPECT_EQ(recorder.Lines(), row.reached);
}

// Asked of the platform rather than written out, so the expected setAppID line follows the
// identifier of the build under test.
const std::string AppIdentifier(Engine::Application::ApplicationIdentifier());

// A bare event name is filled in differently by each network: AppMetrica gets the name alone,
// AppsFlyer the name again as a key with the value "1", Facebook nulls, and the tracker an empty
// string. The recorder does not escape quotes inside a text, which is why the tracker's JSON level
// shows them as they are.
INSTANTIATE_TEST_SUITE_P(
    Calls, NetworkHandlerTest,
    ::testing::Values(
        HandlerCall{"AppMetricaInitializeCallsNothing", AppMetrica, Initialize, {}},
        HandlerCall{"AppMetricaIgnoresLevels", AppMetrica, NewLevel, {}},
        HandlerCall{"AppMetricaIgnoresAdClicks", AppMetrica, AdClicked, {}},
        HandlerCall{"AppMetricaIgnoresAdsWatched", AppMetrica, AdWatched, {}},
        HandlerCall{"AppMetricaReportsTheName",
                    AppMetrica,
                    Report,
                    {"AppMetrica.ReportEvent(\"fs_visit\")"}},
        HandlerCall{"AppMetricaReportsTheParameters",
                    AppMetrica,
                    ReportWithParameters,
                    {"AppMetrica.ReportEvent(\"progress\", {level: 1, mode: \"hard\"})"}},
        HandlerCall{"AppsFlyerStartsTheSdkInOrder",
                    AppsFlyer,
                    Initialize,
                    {"AppsFlyer.setAppsFlyerKey(\"dev-key\")", "AppsFlyer.setIsDebug(true)",
                     "AppsFlyer.setAppID(\"" + AppIdentifier + "\")",
                     "AppsFlyer.init(\"dev-key\", \"AppsFlyerTrackerCallbacks\")"}},
        HandlerCall{"AppsFlyerIgnoresLevels", AppsFlyer, NewLevel, {}},
        HandlerCall{"AppsFlyerIgnoresAdClicks", AppsFlyer, AdClicked, {}},
        HandlerCall{"AppsFlyerIgnoresAdsWatched", AppsFlyer, AdWatched, {}},
        HandlerCall{"AppsFlyerSendsTheNameAsItsOwnValue",
                    AppsFlyer,
                    Report,
                    {"AppsFlyer.trackRichEvent(\"fs_visit\", {fs_visit: \"1\"})"}},
        HandlerCall{"AppsFlyerSendsEveryValueAsText",
                    AppsFlyer,
                    ReportWithParameters,
                    {"AppsFlyer.trackRichEvent(\"progress\", {level: \"1\", mode: \"hard\"})"}},
        HandlerCall{"FacebookInitializesWithoutCallbacks",
                    Facebook,
                    Initialize,
                    {"Facebook.Init(null, null, null)"}},
        HandlerCall{"FacebookIgnoresLevels", Facebook, NewLevel, {}},
        HandlerCall{"FacebookIgnoresAdClicks", Facebook, AdClicked, {}},
        HandlerCall{"FacebookIgnoresAdsWatched", Facebook, AdWatched, {}},
        HandlerCall{"FacebookLogsTheNameWithNothingToSum",
                    Facebook,
                    Report,
                    {"Facebook.LogAppEvent(\"fs_visit\", null, null)"}},
        HandlerCall{"FacebookLogsTheParameters",
                    Facebook,
                    ReportWithParameters,
                    {"Facebook.LogAppEvent(\"progress\", null, {level: 1, mode: \"hard\"})"}},
        HandlerCall{
            "TrackerInitializesTheFacade", Tracker, Initialize, {"ZelTracker.Initialize()"}},
        HandlerCall{
            "TrackerLogsTheLevel", Tracker, NewLevel, {"ZelTracker.LogLevel(3, \"{\"a\":1}\")"}},
        HandlerCall{"TrackerLogsTheAdClickInOrder",
                    Tracker,
                    AdClicked,
                    {"ZelTracker.LogAdClick(7, \"net\", \"place\", 0.25, \"exact\", \"{}\")"}},
        HandlerCall{"TrackerLogsTheAdWatchedAsRewarded",
                    Tracker,
                    AdWatched,
                    {"ZelTracker.LogAd(7, \"net\", \"place\", 0.25, \"exact\", \"{}\")"}},
        HandlerCall{"TrackerLogsTheNameWithEmptyJson",
                    Tracker,
                    Report,
                    {"ZelTracker.LogEvent(\"fs_visit\", \"\")"}},
        HandlerCall{"TrackerSendsNothingForParameters", Tracker, ReportWithParameters, {}}),
    [](const ::testing::TestParamInfo<HandlerCall>& row) { return row.param.name; });

TEST(AppsFlyerHandlerTest, MarksTheKeysAndTheApplicationIdAsSettings) {
    AppsFlyerHandler handler("dev-key", "ios-app-id");
    Testing::AnalyticsCallRecorder recorder;
    handler.Initialize();
    // An ASSERT, because the lines below index into the four calls of the start sequence.
    ASSERT_EQ(recorder.Calls().size(), 4u);
    // By position the calls are the key, the debug flag, the application identifier, and the start
    // with the key and the name of the callback object. The flag and the callback name are fixed
    // in code, so they must not be marked as settings.
    EXPECT_TRUE(recorder.Calls()[0].args[0].setting);
    EXPECT_FALSE(recorder.Calls()[1].args[0].setting);
    EXPECT_TRUE(recorder.Calls()[2].args[0].setting);
    EXPECT_TRUE(recorder.Calls()[3].args[0].setting);
    EXPECT_FALSE(recorder.Calls()[3].args[1].setting);
}

TEST(AppsFlyerHandlerTest, AParameterWithoutAValueFailsAndSendsNothing) {
    AppsFlyerHandler handler("dev-key", "ios-app-id");
    Testing::AnalyticsCallRecorder recorder;
    // The first parameter is valid and comes before the empty one, so this also shows that the
    // event is dropped whole, not sent with the values that could be converted.
    EXPECT_THROW(handler.ReportEvent("progress", EventParameters{{"level", std::int32_t{1}},
                                                                 {"missing", std::monostate{}}}),
                 std::invalid_argument);
    EXPECT_TRUE(recorder.Calls().empty());
}

struct HandlerType {
    std::string name;
    std::function<std::unique_ptr<IStatisticHandler>()> make;
    StatisticType type;
    // The number is written out next to the enumerator so that reordering or renumbering the enum
    // fails here, even though the names would still match.
    std::int32_t value;
};

void PrintTo(const HandlerType& row, std::ostream* out) {
    *out << row.name;
}

class HandlerTypeTest : public ::testing::TestWithParam<HandlerType> {};

TEST_P(HandlerTypeTest, AnswersItsNetworkEveryTime) {
    const std::unique_ptr<IStatisticHandler> handler = GetParam().make();
    EXPECT_EQ(handler->GetType(), GetParam().type);
    EXPECT_EQ(static_cast<std::int32_t>(handler->GetType()), GetParam().value);
    // An event is sent between the two checks to show that using a handler does not change the
    // type it answers.
    handler->ReportEvent("between");
    EXPECT_EQ(handler->GetType(), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, HandlerTypeTest,
    ::testing::Values(HandlerType{"AppMetrica", AppMetrica, StatisticType::AppMetrica, 0},
                      HandlerType{"AppsFlyer", AppsFlyer, StatisticType::AppsFlyer, 1},
                      HandlerType{"ZelTracker", Tracker, StatisticType::ZelTracker, 2},
                      HandlerType{"Facebook", Facebook, StatisticType::Facebook, 3}),
    [](const ::testing::TestParamInfo<HandlerType>& row) { return row.param.name; });

}  // namespace
}  // namespace Statistics
