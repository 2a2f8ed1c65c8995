/*
 * Runs the dispatcher component and its static event calls against fake handlers, and compares
 * what those handlers wrote down with the expected lines. The base fixture installs a factory that
 * notes each request in `made` and returns a fake sharing the test's journal. A test creates a
 * dispatcher, whose activation makes the handlers of the switched-on networks, may ask for more
 * through Initialize, then sends events and reads the journal. Two tables carry most cases: one
 * for which handlers an event reaches, one for when a gain of focus counts as a visit. The visit
 * tests also replace the clock and the preferences folder.
 */
#include "statistics/Statistic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TemporaryFolder.h"
#include "statistics/support/FakeHandler.h"

namespace Statistics {
namespace {

using Type = Statistic::Type;
using Testing::FakeHandler;
using Testing::HandlerJournal;
using Testing::NetworkName;

// The handler list belongs to the process and only grows, so each test reads what its own fake
// handlers wrote into its own journal, and the handlers that earlier tests left write elsewhere.
class StatisticTest : public ::testing::Test {
protected:
    // Must run before a dispatcher is created, since the handlers are made when it becomes active.
    void SetUp() override {
        Statistic::SetHandlerFactory(
            [this](Type type, const std::string& devKey,
                   const std::string& appId) -> std::unique_ptr<IStatisticHandler> {
                // Written before the type is judged, so `made` also lists requests that end
                // without a handler or with one that fails to initialise.
                made.push_back(NetworkName(type) + " " + devKey + " " + appId);
                // No handler is made for a value above 3; the test of an unknown network passes 7
                // to get here.
                if (static_cast<std::int32_t>(type) > 3) {
                    return nullptr;
                }
                auto handler = std::make_unique<FakeHandler>(type, journal);
                // Both flags are copied when the handler is made. A test has to set `failEventsOf`
                // or `failInitializeOf` before that moment; a later change does not reach a
                // handler that already exists.
                handler->failEvents = failEventsOf == type;
                handler->failInitialize = failInitializeOf == type;
                return handler;
            });
        // Handlers of earlier tests lie below this index. Added() starts from it, which works
        // because new handlers are appended.
        handlersBefore = Statistic::StatisticHandlers().size();
    }
    void TearDown() override {
        // The factory holds a pointer to this fixture, so it must be gone before the fixture is.
        Statistic::SetHandlerFactory({});
        // Only the visit tests set a clock, but it is reset here for every fixture built on this
        // one.
        Statistic::SetClock({});
    }

    // A dispatcher in a scene of its own, its fields set before it is created.
    Statistic& CreateDispatcher(const std::function<void(Statistic&)>& configure = {}) {
        Engine::SceneObject& object = world.CreateObject("Statistic");
        // While the object is inactive the new component does not start, which leaves time to set
        // the fields that decide its networks.
        object.SetActive(false);
        auto& dispatcher = object.AddComponent<Statistic>();
        if (configure) {
            configure(dispatcher);
        }
        // Activation runs the set-up, so the handlers exist when this function returns.
        object.SetActive(true);
        return dispatcher;
    }
    // Names the handlers added since SetUp, in list order. With 5 handlers at SetUp and 7 now, it
    // returns the names of entries 5 and 6.
    std::vector<std::string> Added() const {
        std::vector<std::string> types;
        const auto& handlers = Statistic::StatisticHandlers();
        for (std::size_t i = handlersBefore; i < handlers.size(); ++i) {
            types.push_back(NetworkName(handlers[i]->GetType()));
        }
        return types;
    }

    Engine::World world;
    // Shared with the handlers, which stay in the process's list after this fixture is destroyed
    // and can still write to it when a later test sends an event.
    std::shared_ptr<HandlerJournal> journal = std::make_shared<HandlerJournal>();
    // One entry for each call of the factory, as network, developer key and application id with
    // spaces between.
    std::vector<std::string> made;
    std::size_t handlersBefore = 0;
    // -1 equals none of the types the tests ask for, so no handler fails unless a test names one.
    Type failEventsOf = static_cast<Type>(-1);
    Type failInitializeOf = static_cast<Type>(-1);
};

TEST_F(StatisticTest, EachSwitchedOnNetworkGetsOneInitialisedHandlerInTheFixedOrder) {
    Statistic& dispatcher = CreateDispatcher([](Statistic& s) {
        s.facebook = true;
        s.appMetrica = true;
        s.zelTracker = true;
        s.appsFlyerDevKeyAndroid = "android-key";
        s.appsFlyerDevKeyIos = "ios-key";
        s.appsFlyerIosAppId = "ios-id";
    });
    EXPECT_EQ(Added(), (std::vector<std::string>{"ZelTracker", "AppMetrica", "Facebook"}));
    for (std::size_t i = handlersBefore; i < Statistic::StatisticHandlers().size(); ++i) {
        // The cast to a reference throws if the entry is not a fake, so a handler made in another
        // way fails the test too.
        EXPECT_EQ(dynamic_cast<FakeHandler&>(*Statistic::StatisticHandlers()[i]).initialized, 1);
    }
    // AppsFlyer only when asked for; it is given the Android key and the application id.
    made.clear();
    const Type appsFlyer[] = {Type::AppsFlyer};
    dispatcher.Initialize(appsFlyer);
    EXPECT_EQ(made, (std::vector<std::string>{"AppsFlyer android-key ios-id"}));
    // A later Initialize appends to the handlers already there and does not replace them.
    EXPECT_EQ(Added().back(), "AppsFlyer");
}

TEST_F(StatisticTest, NoNetworkSwitchedOnMakesNoHandler) {
    // The tracker and Facebook are on by default and have to be switched off. AppMetrica is left
    // alone, and the empty `made` shows that it starts off.
    CreateDispatcher([](Statistic& s) {
        s.facebook = false;
        s.zelTracker = false;
    });
    EXPECT_TRUE(Added().empty());
    EXPECT_TRUE(made.empty());
}

TEST_F(StatisticTest, AnUnknownNetworkIsOnlyWarnedAbout) {
    Statistic& dispatcher =
        CreateDispatcher([](Statistic& s) { s.zelTracker = s.facebook = false; });
    // The capture begins after the dispatcher is created, so the exact comparison sees only the
    // lines of the explicit Initialize.
    Engine::LogCapture log;
    // The unknown type comes first, so the Facebook handler shows that the loop goes on after the
    // warning.
    const Type types[] = {static_cast<Type>(7), Type::Facebook};
    dispatcher.Initialize(types);
    EXPECT_EQ(log.Lines(),
              (std::vector<Engine::LogLine>{
                  {Engine::LogLevel::Warning, "Statistic network 7 not implemented yet"}}));
    EXPECT_EQ(Added(), (std::vector<std::string>{"Facebook"}));
}

TEST_F(StatisticTest, AFailingInitializeStopsTheSetUpAndKeepsNothingOfIt) {
    Statistic& dispatcher =
        CreateDispatcher([](Statistic& s) { s.zelTracker = s.facebook = false; });
    // Set after the dispatcher is created but before Initialize makes the handlers, which is when
    // the factory reads it.
    failInitializeOf = Type::Facebook;
    const Type types[] = {Type::ZelTracker, Type::Facebook, Type::AppMetrica};
    EXPECT_THROW(dispatcher.Initialize(types), std::runtime_error);
    // The tracker was already in the list when Facebook threw, and it stays. Facebook was made but
    // not added, so `made` counts two and the list only one.
    EXPECT_EQ(Added(), (std::vector<std::string>{"ZelTracker"}));
    EXPECT_EQ(made.size(), 2u) << "the type after the failing one is not looked at";
}

TEST_F(StatisticTest, ANetworkThatCannotStartDoesNotStopTheScene) {
    // The tracker is first in the fixed order, so its failure also keeps Facebook, on by default,
    // from being made. During activation the error is caught and logged, while a direct call of
    // Initialize lets it out to the caller.
    failInitializeOf = Type::ZelTracker;
    Engine::LogCapture log;
    CreateDispatcher();
    EXPECT_TRUE(Added().empty());
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Statistic network set-up failed: network down"));
    EXPECT_TRUE(Statistic::Instance());
}

TEST_F(StatisticTest, TheSameTypeAgainAddsASecondHandlerAndBothReceive) {
    // The tracker stays on by default, so creation makes its first handler and the Initialize
    // below makes the second.
    Statistic& dispatcher = CreateDispatcher([](Statistic& s) { s.facebook = false; });
    const Type types[] = {Type::ZelTracker};
    dispatcher.Initialize(types);
    Statistic::NewLevelEvent(2);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"ZelTracker NewLevel(2, \"\")",
                                                        "ZelTracker NewLevel(2, \"\")"}));
}

TEST_F(StatisticTest, ASecondDispatcherRemovesItselfAndChangesNothing) {
    Statistic& first = CreateDispatcher();
    const std::size_t handlers = Statistic::StatisticHandlers().size();
    Statistic& second = CreateDispatcher();
    // The handle is taken while the component still exists. After the step below, `second` refers
    // to a destroyed component and must not be used.
    const auto secondObject = second.OwnerHandle();
    // One frame has to pass, because the removal is checked only after a step of the world.
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(secondObject) << "its scene object is destroyed";
    // The second dispatcher has the default networks switched on as well, so an unchanged count
    // means that it never set them up.
    EXPECT_EQ(Statistic::StatisticHandlers().size(), handlers);
    EXPECT_EQ(Statistic::Instance().Get(), &first);
}

TEST_F(StatisticTest, AFailingHandlerDoesNotStopTheOthersAndNothingIsLogged) {
    // Has to precede Initialize, as the factory copies it into the handler.
    failEventsOf = Type::AppsFlyer;
    Statistic& dispatcher =
        CreateDispatcher([](Statistic& s) { s.zelTracker = s.facebook = false; });
    const Type types[] = {Type::AppsFlyer, Type::Facebook};
    dispatcher.Initialize(types);
    Engine::LogCapture log;
    Statistic::SendEvent("visit");
    // A fake writes its line before it throws, so the failing AppsFlyer handler is listed too. It
    // is asked first, and the Facebook line after it proves that the error did not end the loop.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"AppsFlyer ReportEvent(ap_visit)",
                                                        "Facebook ReportEvent(visit)"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StatisticTest, AGroupAndNameGiveEveryHandlerOneAndTheSameMap) {
    Statistic& dispatcher =
        CreateDispatcher([](Statistic& s) { s.zelTracker = s.facebook = false; });
    const Type types[] = {Type::AppsFlyer, Type::Facebook, Type::AppMetrica};
    dispatcher.Initialize(types);
    Statistic::SendEvent("progress", "level_1");
    ASSERT_EQ(journal->maps.size(), 3u);
    // Addresses are compared, not contents: one map is built for the event and handed to all
    // three. The pointers must not be followed, since that map may no longer exist after the call.
    EXPECT_EQ(journal->maps[0], journal->maps[1]);
    EXPECT_EQ(journal->maps[1], journal->maps[2]);

    journal->maps.clear();
    const Statistic::Parameters callers{{"level", std::int32_t{4}}};
    Statistic::SendEvent("progress", callers, Type::Facebook);
    // A map that the caller supplies reaches the handler as the very same object, without a copy
    // in between.
    EXPECT_EQ(journal->maps, (std::vector<const Statistic::Parameters*>{&callers}));
}

struct Routing {
    std::string name;
    // A function, because the rows are built before any handler exists; the test calls it once the
    // handlers are set up.
    std::function<void()> send;
    std::vector<std::string> received;
};

// GoogleTest finds this overload by the type's namespace and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Routing& row, std::ostream* out) {
    *out << row.name;
}

// One handler of each network, AppsFlyer first so that order shows.
class StatisticRoutingTest : public StatisticTest, public ::testing::WithParamInterface<Routing> {};

TEST_P(StatisticRoutingTest, ReachesTheHandlersTheEventIsFor) {
    Statistic& dispatcher =
        CreateDispatcher([](Statistic& s) { s.zelTracker = s.facebook = false; });
    // The handlers are listed in this order, and ToAll() repeats it, so the two have to change
    // together.
    const Type types[] = {Type::AppsFlyer, Type::Facebook, Type::AppMetrica, Type::ZelTracker};
    dispatcher.Initialize(types);
    GetParam().send();
    EXPECT_EQ(journal->lines, GetParam().received);
}

// An empty list of types is not the same as no list for every call: NewLevelEvent then reaches all
// handlers, while SendEvent reaches none.
constexpr std::span<const Type> None{};

// The lines expected when all four handlers receive the same call, in the order in which the
// routing test sets them up.
std::vector<std::string> ToAll(const std::string& call) {
    return {"AppsFlyer " + call, "Facebook " + call, "AppMetrica " + call, "ZelTracker " + call};
}

// The named types act as a filter over the handler list, so neither their order nor a repeat shows
// in the result. The prefix is added only to a lone name sent without types: "visit" reaches
// AppsFlyer as "ap_visit", "ap_visit" does not get a second prefix, and "fs_visit" sent to a named
// type stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Table, StatisticRoutingTest,
    ::testing::Values(
        Routing{"NewLevelWithoutTypesReachesAll", [] { Statistic::NewLevelEvent(5); },
                ToAll("NewLevel(5, \"\")")},
        Routing{"NewLevelWithEmptyTypesReachesAll", [] { Statistic::NewLevelEvent(5, None); },
                ToAll("NewLevel(5, \"\")")},
        Routing{"NewLevelReachesTheNamedOnceWhateverRepeats",
                [] {
                    // The tracker is named twice and before AppsFlyer, yet each receives the event
                    // once and AppsFlyer comes first, as in the handler list.
                    Statistic::NewLevelEvent(5, Type::ZelTracker, Type::AppsFlyer,
                                             Type::ZelTracker);
                },
                {"AppsFlyer NewLevel(5, \"\")", "ZelTracker NewLevel(5, \"\")"}},
        Routing{"AdClickedCarriesNoRevenuePrecisionOrJson",
                [] { Statistic::AdClickedEvent(7, "net", "place"); },
                ToAll("AdClicked(7, net, place, 0, \"\", \"\")")},
        Routing{"AdClickedReachesTheNamed",
                [] { Statistic::AdClickedEvent(7, "net", "place", Type::Facebook); },
                {"Facebook AdClicked(7, net, place, 0, \"\", \"\")"}},
        Routing{"AdWatchedPassesAllSixThrough",
                [] { Statistic::AdWatchedEvent(7, "net", "place", 0.25f, "exact", "{}"); },
                ToAll("AdWatched(7, net, place, 0.25, \"exact\", \"{}\")")},
        Routing{"AdWatchedReachesTheNamed",
                [] {
                    Statistic::AdWatchedEvent(7, "net", "place", 0.25f, "exact", "{}",
                                              Type::AppMetrica);
                },
                {"AppMetrica AdWatched(7, net, place, 0.25, \"exact\", \"{}\")"}},
        Routing{"NameAloneIsPrefixedForAppsFlyerOnly",
                [] { Statistic::SendEvent("visit"); },
                {"AppsFlyer ReportEvent(ap_visit)", "Facebook ReportEvent(visit)",
                 "AppMetrica ReportEvent(visit)", "ZelTracker ReportEvent(visit)"}},
        Routing{"NameAlreadyPrefixedReachesAllUnchanged", [] { Statistic::SendEvent("ap_visit"); },
                ToAll("ReportEvent(ap_visit)")},
        Routing{"NameWithTypesIsNotPrefixed",
                [] { Statistic::SendEvent("fs_visit", Type::AppsFlyer); },
                {"AppsFlyer ReportEvent(fs_visit)"}},
        Routing{"NameWithEmptyTypesReachesNone", [] { Statistic::SendEvent("visit", None); }, {}},
        Routing{"GroupAndNameReachAllWithTheNameMappedToOne",
                [] { Statistic::SendEvent("progress", "level_1"); },
                ToAll("ReportEvent(progress, {level_1: int 1})")},
        Routing{
            "GroupAndNameReachTheNamedInHandlerOrder",
            [] { Statistic::SendEvent("progress", "level_1", Type::ZelTracker, Type::AppsFlyer); },
            {"AppsFlyer ReportEvent(progress, {level_1: int 1})",
             "ZelTracker ReportEvent(progress, {level_1: int 1})"}},
        Routing{"GroupAndNameWithEmptyTypesReachNone",
                [] { Statistic::SendEvent("progress", "level_1", None); },
                {}},
        Routing{"GroupAndMapReachAll",
                [] {
                    // The value has to arrive as a string: the fake puts quotes round text and
                    // writes the word int before an integer.
                    Statistic::SendEvent("progress", Statistic::Parameters{{"mode", "hard"}});
                },
                ToAll("ReportEvent(progress, {mode: \"hard\"})")},
        Routing{"GroupAndMapReachTheNamed",
                [] {
                    Statistic::SendEvent("progress", Statistic::Parameters{{"mode", "hard"}},
                                         Type::Facebook);
                },
                {"Facebook ReportEvent(progress, {mode: \"hard\"})"}},
        Routing{"GroupAndMapWithEmptyTypesReachNone",
                [] {
                    Statistic::SendEvent("progress", Statistic::Parameters{{"mode", "hard"}}, None);
                },
                {}}),
    [](const ::testing::TestParamInfo<Routing>& row) { return row.param.name; });

// The visit rule, with a clock the test sets and preferences in a folder of the test's own.
class StatisticVisitTest : public StatisticTest {
protected:
    void SetUp() override {
        StatisticTest::SetUp();
        // With a fresh folder no visit time is stored at the start, and the tests leave the user's
        // own preferences alone.
        Engine::PlayerPrefs::SetDataDirectory(folder.Path());
        // The clock reads `now` at each call, so a test moves time by assigning to it.
        Statistic::SetClock([this] { return std::chrono::system_clock::time_point(now); });
    }
    void TearDown() override {
        // The preferences stop using the folder before the member that owns it is destroyed.
        Engine::PlayerPrefs::SetDataDirectory({});
        StatisticTest::TearDown();
    }
    // AppsFlyer is not among the default networks, so it is asked for by hand. The default tracker
    // and Facebook handlers are there as well, and would show a visit sent too widely.
    Statistic& CreateWithAppsFlyer() {
        Statistic& dispatcher = CreateDispatcher();
        const Type appsFlyer[] = {Type::AppsFlyer};
        dispatcher.Initialize(appsFlyer);
        return dispatcher;
    }
    // Gains focus at `second` past the start and says whether a visit was sent.
    bool GainFocusAt(std::int64_t second) {
        now = start + std::chrono::seconds(second);
        // Clearing first makes the answer depend on this gain alone. The seconds count from
        // `start`, not from the previous call.
        journal->lines.clear();
        world.SetApplicationFocus(true);
        return !journal->lines.empty();
    }

    Engine::Testing::TemporaryFolder folder;
    // Declared before `now`, which is initialised from it. The value fits a signed 32-bit integer,
    // so the stored time equals it.
    const std::chrono::seconds start{1700000000};
    std::chrono::system_clock::duration now = start;
};

TEST_F(StatisticVisitTest, TheFirstGainSendsTheVisitToAppsFlyerOnlyAndStoresItsTime) {
    CreateWithAppsFlyer();
    // Neither creating the dispatcher nor initialising AppsFlyer may store a visit, or the first
    // gain would be judged against it.
    ASSERT_FALSE(Engine::PlayerPrefs::HasKey("fs_visit"));
    world.SetApplicationFocus(true);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"AppsFlyer ReportEvent(fs_visit)"}));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("fs_visit"), 1700000000);
}

TEST_F(StatisticVisitTest, ALossOfFocusSendsNothing) {
    CreateWithAppsFlyer();
    world.SetApplicationFocus(false);
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("fs_visit"));
}

// The gap has to be greater than 1200 seconds. The refused gain at 1200 must also leave the stored
// time alone: had it been stored, the gain at 1201 would be only one second later and would send
// nothing.
TEST_F(StatisticVisitTest, TwentyMinutesExactlySendNothingOneSecondMoreSends) {
    CreateWithAppsFlyer();
    EXPECT_TRUE(GainFocusAt(0));
    EXPECT_FALSE(GainFocusAt(1200));
    EXPECT_TRUE(GainFocusAt(1201));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("fs_visit"), 1700001201);
}

TEST_F(StatisticVisitTest, TheTimeKeptIsThatOfTheLastCountedVisit) {
    CreateWithAppsFlyer();
    EXPECT_TRUE(GainFocusAt(0));
    EXPECT_FALSE(GainFocusAt(1000));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("fs_visit"), 1700000000);
    EXPECT_TRUE(GainFocusAt(1300)) << "counted from the visit at 0, not the gain at 1000";
}

// The tracker and Facebook handlers exist here but get nothing, as the visit names AppsFlyer
// alone. The time is stored all the same, so an AppsFlyer handler added within the next twenty
// minutes would not see a visit until they are over.
TEST_F(StatisticVisitTest, AVisitIsCountedWithoutAnAppsFlyerHandler) {
    CreateDispatcher();
    world.SetApplicationFocus(true);
    EXPECT_TRUE(journal->lines.empty());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("fs_visit"), 1700000000);
}

TEST_F(StatisticVisitTest, UnixSecondsAreTruncatedTowardZero) {
    now = std::chrono::milliseconds(1900);
    EXPECT_EQ(Statistic::GetUnixSeconds(), 1);
    // Truncation turns -1.9 seconds into -1, where rounding down would give -2.
    now = std::chrono::milliseconds(-1900);
    EXPECT_EQ(Statistic::GetUnixSeconds(), -1);
}

TEST_F(StatisticVisitTest, UnixSecondsHoldAtTheEndsOfTheirRange) {
    // 2^31 is one more than the largest 32-bit value, and the result stops at that largest value.
    // The stored visit time behaves differently: it keeps the low 32 bits, which would be the
    // smallest value here.
    now = std::chrono::seconds(std::int64_t{1} << 31);
    EXPECT_EQ(Statistic::GetUnixSeconds(), std::numeric_limits<std::int32_t>::max());
    now = std::chrono::seconds(-(std::int64_t{1} << 32));
    EXPECT_EQ(Statistic::GetUnixSeconds(), std::numeric_limits<std::int32_t>::min());
}

// The first second that a signed 32-bit count of Unix seconds cannot hold: 2038-01-19 03:14:08.
constexpr std::int64_t Y2038 = std::int64_t{1} << 31;

struct VisitCase {
    std::string name;
    std::optional<std::int32_t> stored;  // "fs_visit" before the focus gain; none: never visited
    std::int64_t now;                    // Unix seconds at the focus gain
    bool sent;
    // The low 32 bits of `now` when the visit is sent, otherwise the unchanged `stored`. For 2^31
    // + 100 they read as -2147483648 + 100 = -2147483548.
    std::int32_t storedAfter;
};

void PrintTo(const VisitCase& row, std::ostream* out) {
    *out << row.name;
}

class StatisticVisitTimeTest : public StatisticVisitTest,
                               public ::testing::WithParamInterface<VisitCase> {};

TEST_P(StatisticVisitTimeTest, AVisitCountsTwentyMinutesOnWhateverTheYear) {
    const VisitCase& row = GetParam();
    CreateWithAppsFlyer();
    // Without a value the key stays absent, which means never visited and differs from a stored
    // number.
    if (row.stored) {
        Engine::PlayerPrefs::SetInt("fs_visit", *row.stored);
    }
    now = std::chrono::seconds(row.now);
    world.SetApplicationFocus(true);
    EXPECT_EQ(!journal->lines.empty(), row.sent);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("fs_visit"), row.storedAfter);
}

// The outcomes match a difference of the low 32 bits read as signed and compared with 1200. Stored
// 2147483047 is 601 seconds before 2^31, so a gain 600 seconds after it is 1201 later and sends,
// while 599 gives 1200 and does not. Stored -600 stands for 2^32 - 600, so 2^32 + 601 is again
// 1201 later. A clock set back gives a negative difference and sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, StatisticVisitTimeTest,
    ::testing::Values(
        // What today's files hold: the time itself.
        VisitCase{"Before2038TwentyMinutesAndASecond", 1700000000, 1700001201, true, 1700001201},
        VisitCase{"Before2038ExactlyTwentyMinutes", 1700000000, 1700001200, false, 1700000000},
        // From 2038 on the low 32 bits are kept, which read as a negative integer.
        VisitCase{"FirstEverAfter2038", std::nullopt, Y2038 + 100, true, -2147483548},
        VisitCase{"After2038TwentyMinutesAndASecond", -2147483548, Y2038 + 1301, true, -2147482347},
        VisitCase{"After2038ExactlyTwentyMinutes", -2147483548, Y2038 + 1300, false, -2147483548},
        VisitCase{"AcrossTheBoundaryTwentyMinutesAndASecond", 2147483047, Y2038 + 600, true,
                  -2147483048},
        VisitCase{"AcrossTheBoundaryExactlyTwentyMinutes", 2147483047, Y2038 + 599, false,
                  2147483047},
        VisitCase{"ATodaysFileDecadesLater", 1700000000, 2524608000, true, -1770359296},
        VisitCase{"AcrossTheWrapOf2106", -600, 2 * Y2038 + 601, true, 601},
        VisitCase{"ClockSetBackBefore2038", 1700000000, 1699990000, false, 1700000000},
        VisitCase{"ClockSetBackYears", 1700000000, 1000000000, false, 1700000000},
        VisitCase{"ClockSetBackAfter2038", -2147383648, Y2038 + 50000, false, -2147383648},
        VisitCase{"ClockSetBackAcrossTheBoundary", -2147483148, Y2038 - 700, false, -2147483148}),
    [](const ::testing::TestParamInfo<VisitCase>& row) { return row.param.name; });

}  // namespace
}  // namespace Statistics
