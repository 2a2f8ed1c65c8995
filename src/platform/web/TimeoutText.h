#pragma once

#include <chrono>
#include <string>

namespace Engine::Web {

// Which of a request's limits on time it went over (WebRequest::Timeout and TotalTimeout).
enum class TimeoutKind {
    // No connection within the timeout.
    Connection,
    // The timeout passed without a byte coming or going.
    Idle,
    // The whole request, redirects included, took longer than the total timeout.
    Total,
};

// What a request that went over `limit` ends with: "Request timed out: no data for 0.25 s".
std::string TimeoutText(TimeoutKind kind, std::chrono::milliseconds limit);

}  // namespace Engine::Web
