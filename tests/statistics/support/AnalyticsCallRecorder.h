/*
 * Subscribes to the process-wide event of analytics calls for as long as it lives, stores each
 * call, and turns the stored calls into text when asked. The text is built by visiting the variant
 * of each argument and, for event parameters, of each value inside the map.
 */
#pragma once

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/analytics/AnalyticsCalls.h"

namespace Statistics::Testing {

// The recording SDK surface of the tests: every call that reaches an SDK surface or the tracker
// while it lives, as the call itself and as one readable line,
// AppsFlyer.trackRichEvent("fs_visit", {fs_visit: "1"}). Settings' values are shown as they are.
class AnalyticsCallRecorder {
public:
    AnalyticsCallRecorder() {
        // The callback holds `this`, so the recorder must stay at one address until it
        // unsubscribes. Calls made before this point are not recorded.
        _token = Engine::Analytics::AnalyticsCalls::onCall().Subscribe(
            [this](const Engine::Analytics::AnalyticsCall& call) { _calls.push_back(call); });
    }
    ~AnalyticsCallRecorder() { Engine::Analytics::AnalyticsCalls::onCall().Unsubscribe(_token); }
    // A copy would carry the same token, and its destructor would end the subscription of the
    // original.
    AnalyticsCallRecorder(const AnalyticsCallRecorder&) = delete;
    AnalyticsCallRecorder& operator=(const AnalyticsCallRecorder&) = delete;

    const std::vector<Engine::Analytics::AnalyticsCall>& Calls() const { return _calls; }
    // Builds the lines anew at each call from what is stored, so the result does not change when
    // more calls arrive.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& call : _calls) {
            std::ostringstream line;
            line << call.network << '.' << call.call << '(';
            for (std::size_t i = 0; i < call.args.size(); ++i) {
                line << (i == 0 ? "" : ", ");
                std::visit([&](const auto& value) { Write(line, value); }, call.args[i].value);
            }
            line << ')';
            lines.push_back(line.str());
        }
        return lines;
    }
    void Clear() { _calls.clear(); }

private:
    // Chooses the form by the static type of the value. Maps call it again for what they hold, so
    // an entry looks the same as a plain argument.
    template <class Value>
    static void Write(std::ostream& out, const Value& value) {
        if constexpr (std::is_same_v<Value, std::monostate>) {
            out << "null";
        } else if constexpr (std::is_same_v<Value, std::string>) {
            // Quotes tell the text "1" from the number 1. Quotes inside the text are not escaped.
            out << '"' << value << '"';
        } else if constexpr (std::is_same_v<Value, bool>) {
            // Without this case the stream would print 1 or 0, which looks like a number.
            out << (value ? "true" : "false");
        } else if constexpr (std::is_same_v<Value, Engine::Analytics::EventParameters> ||
                             std::is_same_v<Value, Engine::Analytics::TextParameters>) {
            out << '{';
            bool first = true;
            for (const auto& [key, held] : value) {
                out << (first ? "" : ", ") << key << ": ";
                if constexpr (std::is_same_v<Value, Engine::Analytics::EventParameters>) {
                    // Event parameters hold variants and need a second visit, while the values of
                    // text parameters are already strings.
                    std::visit([&](const auto& inner) { Write(out, inner); }, held);
                } else {
                    Write(out, held);
                }
                first = false;
            }
            out << '}';
        } else {
            out << value;
        }
    }

    std::vector<Engine::Analytics::AnalyticsCall> _calls;
    Engine::EventToken _token;
};

}  // namespace Statistics::Testing
