/*
 * Turns a limit and its kind into the sentence an overrun request ends with, using whole-number
 * arithmetic so that no rounding shows.
 */
#include "platform/web/TimeoutText.h"

namespace Engine::Web {
namespace {

// "30 s", "0.25 s": a limit as a person reads it.
std::string SecondsText(std::chrono::milliseconds duration) {
    std::string text = std::to_string(duration.count() / 1000);
    if (const auto thousandths = duration.count() % 1000; thousandths != 0) {
        // Adding 1000 keeps the leading zeros: 50 ms gives "1050", then "050", then "05" without
        // its trailing zero, so the text is "0.05 s".
        std::string fraction = std::to_string(1000 + thousandths).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text + " s";
}

}  // namespace

std::string TimeoutText(TimeoutKind kind, std::chrono::milliseconds limit) {
    switch (kind) {
        case TimeoutKind::Connection:
            return "Request timed out: connection not made within " + SecondsText(limit);
        case TimeoutKind::Idle:
            return "Request timed out: no data for " + SecondsText(limit);
        case TimeoutKind::Total:
            break;
    }
    return "Request timed out: not finished within " + SecondsText(limit);
}

}  // namespace Engine::Web
