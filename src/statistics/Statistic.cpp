#include "statistics/Statistic.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "statistics/AppMetricHandler.h"
#include "statistics/AppsFlyerHandler.h"
#include "statistics/FacebookHandler.h"
#include "statistics/ZelTrackerHandler.h"

namespace Statistics {
namespace {

constexpr std::string_view VisitKey = "fs_visit";
constexpr std::int32_t SecondsBetweenVisits = 1200;
constexpr std::string_view AppsFlyerPrefix = "ap_";

Statistic::Handlers& TheHandlers() {
    static Statistic::Handlers handlers;
    return handlers;
}

Statistic::Clock& TheClock() {
    static Statistic::Clock clock;
    return clock;
}

std::unique_ptr<IStatisticHandler> MakeNetworkHandler(Statistic::Type type,
                                                      const std::string& devKey,
                                                      const std::string& appId) {
    switch (type) {
        case Statistic::Type::AppMetrica:
            return std::make_unique<AppMetricHandler>();
        case Statistic::Type::AppsFlyer:
            return std::make_unique<AppsFlyerHandler>(devKey, appId);
        case Statistic::Type::ZelTracker:
            return std::make_unique<ZelTrackerHandler>();
        case Statistic::Type::Facebook:
            return std::make_unique<FacebookHandler>();
    }
    return nullptr;
}

Statistic::HandlerFactory& TheFactory() {
    static Statistic::HandlerFactory factory = &MakeNetworkHandler;
    return factory;
}

bool Contains(std::span<const Statistic::Type> types, Statistic::Type type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Calls `call` on every handler that the event reaches, in order, each call guarded on its own:
// what one network raises is dropped, unlogged, and the next one is still called.
template <class Call>
void ForEachReached(std::span<const Statistic::Type> types, bool emptyReachesAll, Call call) {
    // By index, so that a handler added while the walk is under way cannot leave it dangling.
    Statistic::Handlers& handlers = TheHandlers();
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        IStatisticHandler& handler = *handlers[i];
        if (!(types.empty() ? emptyReachesAll : Contains(types, handler.GetType()))) {
            continue;
        }
        try {
            call(handler);
        } catch (...) {
        }
    }
}

constexpr std::span<const Statistic::Type> All{};

// Now, as seconds since 1970-01-01 00:00:00 UTC by the clock in use, truncated toward zero, in
// full: a double holds every second of the clock's range exactly.
double UnixSecondsNow() {
    const auto now = TheClock() ? TheClock()() : std::chrono::system_clock::now();
    return std::trunc(std::chrono::duration<double>(now.time_since_epoch()).count());
}

// A visit's time as "fs_visit" holds it: the low 32 bits of the Unix seconds as a signed 32-bit
// integer. Until 2038 that is the time itself, as the store has always held it; from then on it
// wraps, and the visit rule compares such times modulo 2^32.
std::int32_t VisitTimeNow() {
    const auto seconds = static_cast<std::int64_t>(UnixSecondsNow());
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

// Seconds from the visit time `earlier` to `later`, modulo 2^32 and the shorter way round: right
// across 2038 (and 2106), and negative when the clock was set back. Times 2^31 seconds (68 years)
// or more apart read the other way round.
std::int32_t SecondsBetweenVisitTimes(std::int32_t earlier, std::int32_t later) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) -
                                     static_cast<std::uint32_t>(earlier));
}

}  // namespace

const Statistic::Handlers& Statistic::StatisticHandlers() {
    return TheHandlers();
}

void Statistic::SetClock(Clock clock) {
    TheClock() = std::move(clock);
}

void Statistic::SetHandlerFactory(HandlerFactory factory) {
    TheFactory() = factory ? std::move(factory) : HandlerFactory(&MakeNetworkHandler);
}

std::int32_t Statistic::GetUnixSeconds() {
    // A time outside the 32-bit range (past 2038) is held at its end instead of wrapping.
    const double limited =
        std::clamp(UnixSecondsNow(), double{std::numeric_limits<std::int32_t>::min()},
                   double{std::numeric_limits<std::int32_t>::max()});
    return static_cast<std::int32_t>(limited);
}

void Statistic::Awake() {
    if (_instance && _instance.Get() != this) {
        GetWorld().Destroy(Owner());
        return;
    }
    _instance = this;
    GetWorld().DontDestroyOnLoad(Owner());
    _appsFlyerDevKey = appsFlyerDevKeyAndroid;

    std::vector<Type> types;
    if (zelTracker) {
        types.push_back(Type::ZelTracker);
    }
    if (appMetrica) {
        types.push_back(Type::AppMetrica);
    }
    if (facebook) {
        types.push_back(Type::Facebook);
    }
    // Initialize lets a network's failure out; here it stops at the engine's edge, as an error in
    // the log, so that a network that cannot start does not take the scene's creation with it.
    try {
        Initialize(types);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("Statistic network set-up failed: ") + error.what());
    }
}

void Statistic::Initialize(std::span<const Type> types) {
    for (const Type type : types) {
        std::unique_ptr<IStatisticHandler> handler =
            TheFactory()(type, _appsFlyerDevKey, appsFlyerIosAppId);
        if (!handler) {
            Engine::Log::Warning("Statistic network " +
                                 std::to_string(static_cast<std::int32_t>(type)) +
                                 " not implemented yet");
            continue;
        }
        handler->Initialize();
        TheHandlers().push_back(std::move(handler));
    }
}

void Statistic::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        CountVisit();
    }
}

void Statistic::CountVisit() {
    if (Engine::PlayerPrefs::HasKey(VisitKey)) {
        // Not yet 20 minutes, or a clock set back: the visit kept still stands.
        const std::int32_t since =
            SecondsBetweenVisitTimes(Engine::PlayerPrefs::GetInt(VisitKey), VisitTimeNow());
        if (since <= SecondsBetweenVisits) {
            return;
        }
    }
    SendEvent(VisitKey, Type::AppsFlyer);
    Engine::PlayerPrefs::SetInt(VisitKey, VisitTimeNow());
}

void Statistic::NewLevelEvent(std::int32_t level, std::span<const Type> types) {
    ForEachReached(types, true, [&](IStatisticHandler& handler) { handler.NewLevel(level, ""); });
}

void Statistic::AdClickedEvent(std::int32_t placementId, std::string_view netName,
                               std::string_view netPlacementId, std::span<const Type> types) {
    ForEachReached(types, true, [&](IStatisticHandler& handler) {
        handler.AdClicked(placementId, netName, netPlacementId, 0.0f, "", "");
    });
}

void Statistic::AdWatchedEvent(std::int32_t placementId, std::string_view netName,
                               std::string_view netPlacementId, float revenue,
                               std::string_view precision, std::string_view jsonParams,
                               std::span<const Type> types) {
    ForEachReached(types, true, [&](IStatisticHandler& handler) {
        handler.AdWatched(placementId, netName, netPlacementId, revenue, precision, jsonParams);
    });
}

void Statistic::SendEvent(std::string_view eventName) {
    const bool prefixed = eventName.starts_with(AppsFlyerPrefix);
    const std::string forAppsFlyer =
        prefixed ? std::string(eventName) : std::string(AppsFlyerPrefix) + std::string(eventName);
    ForEachReached(All, true, [&](IStatisticHandler& handler) {
        handler.ReportEvent(handler.GetType() == Type::AppsFlyer ? std::string_view(forAppsFlyer)
                                                                 : eventName);
    });
}

void Statistic::SendEvent(std::string_view eventName, std::span<const Type> types) {
    ForEachReached(types, false,
                   [&](IStatisticHandler& handler) { handler.ReportEvent(eventName); });
}

void Statistic::SendEvent(std::string_view eventGroup, std::string_view eventName) {
    SendEvent(eventGroup, Parameters{{std::string(eventName), std::int32_t{1}}});
}

void Statistic::SendEvent(std::string_view eventGroup, std::string_view eventName,
                          std::span<const Type> types) {
    SendEvent(eventGroup, Parameters{{std::string(eventName), std::int32_t{1}}}, types);
}

void Statistic::SendEvent(std::string_view eventGroup, const Parameters& eventDict) {
    ForEachReached(All, true,
                   [&](IStatisticHandler& handler) { handler.ReportEvent(eventGroup, eventDict); });
}

void Statistic::SendEvent(std::string_view eventGroup, const Parameters& eventDict,
                          std::span<const Type> types) {
    ForEachReached(types, false,
                   [&](IStatisticHandler& handler) { handler.ReportEvent(eventGroup, eventDict); });
}

}  // namespace Statistics
