/*
 * Turns each argument's variant into JSON text by visiting it with Json, which picks the form from
 * the held type at compile time and calls itself for what a parameter map holds. Floating-point
 * values pass through Number, texts and keys through JsonLine::Quoted. A setting is replaced
 * before its value is visited, so the value never enters the text.
 */
#include "app/AnalyticsArgumentsJson.h"

#include <cmath>
#include <type_traits>

#include "app/JsonLine.h"
#include "platform/core/NumberChars.h"

namespace Host {
namespace {

template <class Real>
std::string Number(Real value) {
    // JSON has no NaN or infinity, so either becomes null and the array still parses.
    if (!std::isfinite(value)) {
        return "null";
    }
    return Engine::ShortestText(value);
}

template <class Value>
std::string Json(const Value& value) {
    if constexpr (std::is_same_v<Value, std::monostate>) {
        return "null";
    } else if constexpr (std::is_same_v<Value, bool>) {
        // Has to come before the integral case: bool is an integral type too, and true would come
        // out as 1.
        return value ? "true" : "false";
    } else if constexpr (std::is_same_v<Value, std::string>) {
        return JsonLine::Quoted(value);
    } else if constexpr (std::is_floating_point_v<Value>) {
        return Number(value);
    } else if constexpr (std::is_integral_v<Value>) {
        return std::to_string(value);
    } else {
        // A parameter map, of values or of texts.
        std::string object = "{";
        for (const auto& [key, held] : value) {
            object += (object.size() > 1 ? "," : "") + JsonLine::Quoted(key) + ":";
            if constexpr (std::is_same_v<Value, Engine::Analytics::EventParameters>) {
                object += std::visit([](const auto& inner) { return Json(inner); }, held);
            } else {
                object += Json(held);
            }
        }
        return object + "}";
    }
}

}  // namespace

std::string AnalyticsArgumentsJson(const std::vector<Engine::Analytics::AnalyticsArgument>& args) {
    std::string array = "[";
    for (const Engine::Analytics::AnalyticsArgument& arg : args) {
        if (array.size() > 1) {
            array += ',';
        }
        array += arg.setting ? JsonLine::Quoted("<setting>")
                             : std::visit([](const auto& value) { return Json(value); }, arg.value);
    }
    return array + "]";
}

}  // namespace Host
