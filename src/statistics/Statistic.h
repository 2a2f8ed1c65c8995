#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/EventParameters.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "statistics/IStatisticHandler.h"
#include "statistics/StatisticType.h"

namespace Statistics {

// The one entry point to the analytics networks. When it is created it makes one handler per
// network switched on in the scene and from then on fans every event out to them; callers use
// the static event operations and never talk to a network.
//
// Routing, which is easy to get wrong: the level and advertisement events reach every handler
// when `types` is empty, while the SendEvent overloads that take `types` reach none then; and the
// "ap_" prefix for AppsFlyer is put on by SendEvent(eventName) alone. Handlers are reached in the
// order they were made; each call is guarded on its own, so one failing network never stops the
// others, and its error is dropped without a word.
//
// One dispatcher per process: the first keeps its object across scene loads, one created later
// (the reloaded scene's) destroys its own object and changes nothing. The handlers are the
// process's and live as long as it does.
class Statistic : public Engine::ComponentOf<Statistic> {
public:
    using Type = StatisticType;
    using Parameters = Engine::Analytics::EventParameters;
    using Handlers = std::vector<std::unique_ptr<IStatisticHandler>>;

    // Set in the scene: which networks to start (AppsFlyer is never started from here), and the
    // AppsFlyer settings. Only the Android key is read; the iOS one has no reader.
    bool zelTracker = true;
    bool appMetrica = false;
    bool facebook = true;
    std::string appsFlyerDevKeyAndroid;
    std::string appsFlyerDevKeyIos;
    std::string appsFlyerIosAppId;

    template <class V>
    void Fields(V& v) {
        v.Field("zelTracker", zelTracker);
        v.Field("appMetrica", appMetrica);
        v.Field("facebook", facebook);
        v.Field("appsFlyerDevKeyAndroid", appsFlyerDevKeyAndroid);
        v.Field("appsFlyerDevKeyIos", appsFlyerDevKeyIos);
        v.Field("appsFlyerIosAppId", appsFlyerIosAppId);
    }

    static void NewLevelEvent(std::int32_t level, std::span<const Type> types = {});
    static void AdClickedEvent(std::int32_t placementId, std::string_view netName,
                               std::string_view netPlacementId, std::span<const Type> types = {});
    static void AdWatchedEvent(std::int32_t placementId, std::string_view netName,
                               std::string_view netPlacementId, float revenue,
                               std::string_view precision, std::string_view jsonParams,
                               std::span<const Type> types = {});
    static void SendEvent(std::string_view eventName);
    static void SendEvent(std::string_view eventName, std::span<const Type> types);
    static void SendEvent(std::string_view eventGroup, std::string_view eventName);
    static void SendEvent(std::string_view eventGroup, std::string_view eventName,
                          std::span<const Type> types);
    static void SendEvent(std::string_view eventGroup, const Parameters& eventDict);
    static void SendEvent(std::string_view eventGroup, const Parameters& eventDict,
                          std::span<const Type> types);

    // The same operations with the networks named one by one after the other arguments.
    template <std::same_as<Type>... More>
    static void NewLevelEvent(std::int32_t level, Type first, More... more) {
        const Type types[] = {first, more...};
        NewLevelEvent(level, std::span<const Type>(types));
    }
    template <std::same_as<Type>... More>
    static void AdClickedEvent(std::int32_t placementId, std::string_view netName,
                               std::string_view netPlacementId, Type first, More... more) {
        const Type types[] = {first, more...};
        AdClickedEvent(placementId, netName, netPlacementId, std::span<const Type>(types));
    }
    template <std::same_as<Type>... More>
    static void AdWatchedEvent(std::int32_t placementId, std::string_view netName,
                               std::string_view netPlacementId, float revenue,
                               std::string_view precision, std::string_view jsonParams, Type first,
                               More... more) {
        const Type types[] = {first, more...};
        AdWatchedEvent(placementId, netName, netPlacementId, revenue, precision, jsonParams,
                       std::span<const Type>(types));
    }
    template <std::same_as<Type>... More>
    static void SendEvent(std::string_view eventName, Type first, More... more) {
        const Type types[] = {first, more...};
        SendEvent(eventName, std::span<const Type>(types));
    }
    template <std::same_as<Type>... More>
    static void SendEvent(std::string_view eventGroup, std::string_view eventName, Type first,
                          More... more) {
        const Type types[] = {first, more...};
        SendEvent(eventGroup, eventName, std::span<const Type>(types));
    }
    template <std::same_as<Type>... More>
    static void SendEvent(std::string_view eventGroup, const Parameters& eventDict, Type first,
                          More... more) {
        const Type types[] = {first, more...};
        SendEvent(eventGroup, eventDict, std::span<const Type>(types));
    }

    // Makes a handler for each value in order, initialises it and only then keeps it. A value
    // outside the enumeration is only warned about. An error from a handler's Initialize leaves
    // here: that handler is not kept and the values after it are not looked at. Handlers already
    // kept are not looked for, so a type named again gets a second handler.
    void Initialize(std::span<const Type> types);

    // Now, as whole seconds since 1970-01-01 00:00:00 UTC, by the clock in use.
    static std::int32_t GetUnixSeconds();

    // The live dispatcher, empty before the first is created or once it is gone.
    static Engine::Handle<Statistic> Instance() { return _instance; }
    // Every handler kept so far, in the order the events reach them.
    static const Handlers& StatisticHandlers();

    // What GetUnixSeconds and the visit rule read; the system clock unless a test sets its own
    // (empty: back to the system clock).
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static void SetClock(Clock clock);
    // How Initialize makes the handler for a value: null for a value it does not know. Tests put
    // their own in place; empty puts back the one that makes the four network handlers.
    using HandlerFactory = std::function<std::unique_ptr<IStatisticHandler>(
        Type type, const std::string& devKey, const std::string& appId)>;
    static void SetHandlerFactory(HandlerFactory factory);

protected:
    void Awake() override;
    // The visit: see CountVisit.
    void OnApplicationFocus(bool hasFocus) override;

private:
    // A focus gain more than 20 minutes after the last counted visit (or the first ever) sends
    // "fs_visit" to the AppsFlyer handlers and stores the time of this visit at "fs_visit". The
    // time is stored in 32 bits as it always was and compared modulo 2^32, so that visits go on
    // being counted after 2038, where GetUnixSeconds stands still; a clock set back counts none.
    void CountVisit();

    static inline std::string _appsFlyerDevKey;
    static inline Engine::Handle<Statistic> _instance;
};

}  // namespace Statistics
