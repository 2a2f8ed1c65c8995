#include "statistics/AppsFlyerHandler.h"

#include <stdexcept>
#include <type_traits>

#include "platform/analytics/AppsFlyer.h"
#include "platform/core/NumberChars.h"
#include "platform/device/Application.h"

namespace Statistics {
namespace {

// The value's text as the SDK's own conversion writes it: integers in decimal, texts unchanged,
// booleans as "True"/"False", reals in their shortest exact form.
std::string TextOf(std::string_view key, const Engine::Analytics::EventValue& value) {
    return std::visit(
        [&](const auto& held) -> std::string {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>) {
                throw std::invalid_argument("AppsFlyer event parameter \"" + std::string(key) +
                                            "\" has no value");
            } else if constexpr (std::is_same_v<Held, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<Held, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<Held, double>) {
                return Engine::ShortestText(held);
            } else {
                return std::to_string(held);
            }
        },
        value);
}

}  // namespace

void AppsFlyerHandler::Initialize() {
    // The SDK takes a key here and does nothing with it on Android; the developer key is the
    // key it has.
    Engine::Analytics::AppsFlyer::setAppsFlyerKey(_devKey);
    Engine::Analytics::AppsFlyer::setIsDebug(true);
    Engine::Analytics::AppsFlyer::setAppID(Engine::Application::ApplicationIdentifier());
    Engine::Analytics::AppsFlyer::init(_devKey, CallbackObjectName);
}

void AppsFlyerHandler::ReportEvent(std::string_view message) {
    ReportEvent(message, Engine::Analytics::EventParameters{{std::string(message), "1"}});
}

void AppsFlyerHandler::ReportEvent(std::string_view message,
                                   const Engine::Analytics::EventParameters& parameters) {
    Engine::Analytics::TextParameters values;
    for (const auto& [key, value] : parameters) {
        values.emplace_back(key, TextOf(key, value));
    }
    Engine::Analytics::AppsFlyer::trackRichEvent(message, values);
}

}  // namespace Statistics
