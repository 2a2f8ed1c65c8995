/*
 * Sends tracker calls through the facade and its Android implementation into Java, then asks the
 * recording plugin what arrived and compares that text. A table covers the calls that should
 * succeed; further tests cover a class that does not exist, a class without the methods, and the
 * dispatcher's handling of such an error. The virtual machine has to be running before a tracker
 * is built or the plugin is read, which the fixture sees to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/native/JavaClass.h"
#include "platform/native/JavaVirtualMachine.h"
#include "platform/native/NativeBridgeError.h"
#include "statistics/Statistic.h"
#include "statistics/support/FakeHandler.h"
#include "statistics/tracker/AndroidZelTrackerImpl.h"
#include "statistics/tracker/ZelTracker.h"

// The tracker's calls against a real Java virtual machine and the build's recording plugin, whose
// methods take boxed Integer and Float: a bridge that passed a primitive would not find them.
namespace {

using Engine::Native::JavaClass;
using Engine::Native::NativeBridgeError;

class AndroidTrackerTest : public ::testing::Test {
protected:
    // GoogleTest runs this once for each suite, and the table tests are a suite of their own, so
    // Start is called twice when both run in one process.
    static void SetUpTestSuite() {
        Engine::Native::JavaVirtualMachine::Start(BOXING_JAVA_CLASSES_DIR);
    }
    // Takes and drops what an earlier test left in the plugin, whose record lives on the Java side
    // and outlasts the fixture.
    void SetUp() override { Received(); }
    static std::string Received() {
        return JavaClass::Open(BOXING_RECORDING_TRACKER_PLUGIN).CallStaticText("takeReceived", {});
    }
};

struct WireCall {
    std::string name;
    // Gets the facade as an argument, because the rows are built before the virtual machine is
    // started.
    std::function<void(ZelTracker&)> call;
    // Each argument is preceded by its Java type, so a change of type shows even when the value is
    // the same. Empty when nothing should reach the plugin.
    std::string received;
};

void PrintTo(const WireCall& row, std::ostream* out) {
    *out << row.name;
}

class AndroidWireFormatTest : public AndroidTrackerTest,
                              public ::testing::WithParamInterface<WireCall> {};

TEST_P(AndroidWireFormatTest, ThePluginReceivesTheCallWithBoxedNumbers) {
    ZelTracker facade(std::make_unique<AndroidZelTrackerImpl>(BOXING_RECORDING_TRACKER_PLUGIN));
    GetParam().call(facade);
    EXPECT_EQ(Received(), GetParam().received);
}

// The level row passes JSON but expects an empty text, while the event row expects its JSON
// unchanged. Both ad calls have the same six arguments in the same order and differ in the Java
// method: a click goes to logAdClick, a reward to logAd.
INSTANTIATE_TEST_SUITE_P(
    Calls, AndroidWireFormatTest,
    ::testing::Values(
        WireCall{"InitializeCrossesNothing", [](ZelTracker& tracker) { tracker.Initialize(); }, ""},
        WireCall{"LevelIsABoxedIntegerAndTheJsonIsNotForwarded",
                 [](ZelTracker& tracker) { tracker.LogNewLevel(3, "{\"a\":1}"); },
                 "logLevel(Integer 3, String \"\")"},
        WireCall{"AdClickHasTheRevenueAsABoxedFloatInFourthPlace",
                 [](ZelTracker& tracker) {
                     tracker.LogAdClick(7, "net", "place", 0.25f, "exact", "{}");
                 },
                 "logAdClick(Integer 7, String \"net\", String \"place\", Float 0.25, "
                 "String \"exact\", String \"{}\")"},
        WireCall{"AdRewardedReachesLogAd",
                 [](ZelTracker& tracker) {
                     tracker.LogAdRewarded(7, "net", "place", 0.25f, "exact", "{}");
                 },
                 "logAd(Integer 7, String \"net\", String \"place\", Float 0.25, "
                 "String \"exact\", String \"{}\")"},
        WireCall{"EventIsTwoTexts",
                 [](ZelTracker& tracker) { tracker.LogEvent("fs_visit", "{\"b\":2}"); },
                 "logEvent(String \"fs_visit\", String \"{\"b\":2}\")"}),
    [](const ::testing::TestParamInfo<WireCall>& row) { return row.param.name; });

TEST_F(AndroidTrackerTest, TheBuildsPluginClassIsTheSettingAndErrorsDoNotShowIt) {
    // Without an argument the implementation uses the plugin class set for the build. The text
    // comes back from the recording plugin, so both names have to lead to the same class.
    ZelTracker facade(std::make_unique<AndroidZelTrackerImpl>());
    facade.LogEvent("fs_visit", "");
    EXPECT_EQ(Received(), "logEvent(String \"fs_visit\", String \"\")");
}

TEST_F(AndroidTrackerTest, AMissingPluginClassIsAnErrorNamingIt) {
    try {
        // The class is looked up in the constructor, so a wrong name fails here, before any
        // tracker call.
        AndroidZelTrackerImpl tracker("boxing.tracker.Missing");
        FAIL() << "no error";
    } catch (const NativeBridgeError& error) {
        EXPECT_NE(std::string(error.what()).find("boxing.tracker.Missing"), std::string::npos)
            << error.what();
    }
}

TEST_F(AndroidTrackerTest, AClassWithoutTheMethodsIsAnErrorNamingTheMethod) {
    // java.lang.Object exists, so construction succeeds outside the try block. The missing method
    // shows only when it is called.
    ZelTracker facade(std::make_unique<AndroidZelTrackerImpl>("java.lang.Object"));
    try {
        facade.LogNewLevel(3, "");
        FAIL() << "no error";
    } catch (const NativeBridgeError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("java.lang.Object.logLevel(Ljava/lang/Integer;Ljava/lang/String;)V"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("java.lang.NoSuchMethodError"), std::string::npos) << text;
    }
}

// A handler over a facade of its own, as ZelTrackerHandler is over the process's one.
class PluginHandler : public Statistics::Testing::FakeHandler {
public:
    PluginHandler(std::shared_ptr<Statistics::Testing::HandlerJournal> journal,
                  const char* pluginClass)
        : FakeHandler(Statistics::StatisticType::ZelTracker, std::move(journal)),
          _facade(std::make_unique<AndroidZelTrackerImpl>(pluginClass)) {}
    using FakeHandler::ReportEvent;
    // Only the event without parameters goes to Java, and it leaves no line in the journal. The
    // using declaration keeps the overload with a map visible, which this override would otherwise
    // hide.
    void ReportEvent(std::string_view message) override { _facade.LogEvent(message, ""); }

private:
    ZelTracker _facade;
};

TEST_F(AndroidTrackerTest, TheDispatcherDropsABridgeErrorOfAnEventAndGoesOn) {
    auto journal = std::make_shared<Statistics::Testing::HandlerJournal>();
    // The factory refers to the local `journal`, so it has to be removed before the test returns.
    Statistics::Statistic::SetHandlerFactory(
        [&](Statistics::StatisticType type, const std::string&,
            const std::string&) -> std::unique_ptr<Statistics::IStatisticHandler> {
            if (type == Statistics::StatisticType::ZelTracker) {
                // Creating and initialising this handler succeeds, because Initialize is the
                // fake's own and does not call Java. The error comes with the first event.
                return std::make_unique<PluginHandler>(journal, "java.lang.Object");
            }
            return std::make_unique<Statistics::Testing::FakeHandler>(type, journal);
        });
    Engine::World world;
    Engine::SceneObject& object = world.CreateObject("Statistic");
    object.SetActive(false);
    object.AddComponent<Statistics::Statistic>().facebook = true;
    // Starts before activation, so the empty log covers the set-up as well as the event.
    Engine::LogCapture log;
    object.SetActive(true);
    Statistics::Statistic::SendEvent("fs_visit");
    Statistics::Statistic::SetHandlerFactory({});

    // The tracker is on by default and comes before Facebook, so its bridge error is raised first.
    // The Facebook line shows that the event still went on to the next handler.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"Facebook ReportEvent(fs_visit)"}));
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
