/*
 * Sends signed GET and POST requests and reports through callbacks. Both entry points build a
 * request and pass it to SendAndAnswer, which sets the timeouts, signs, waits and then calls at
 * most one callback. The timeout setting is shared and read just before sending, so changing it
 * does not alter requests already under way.
 */
#include "base/tools/ServerRequest.h"

#include <algorithm>
#include <utility>

#include "base/RequestSalt.h"
#include "base/tools/Md5Text.h"
#include "platform/core/Log.h"
#include "platform/device/SystemInfo.h"
#include "platform/web/WebRequest.h"

namespace BaseModule::Tools {
namespace {

constexpr std::string_view RequestSalt = BuildSettings::RequestSalt;
// However long the timeout, the whole request may take this many times as long.
constexpr int TotalToTimeout = 10;

// A function-local static is initialised on first use, which avoids depending on initialisation
// order between source files. The reference lets SetTimeout assign to it.
std::chrono::milliseconds& TimeoutSetting() {
    static std::chrono::milliseconds timeout = Engine::Web::WebRequest::DefaultTimeout;
    return timeout;
}

}  // namespace

// Arguments are taken by value because a routine can outlive the caller's variables; reference
// parameters could dangle after a suspension.
Engine::Routine ServerRequest::Get(std::string url, Callback onSuccess, Callback onError) {
    co_await SendAndAnswer(Engine::Web::WebRequest::Get(std::move(url)), std::move(onSuccess),
                           std::move(onError));
}

Engine::Routine ServerRequest::Post(std::string url, Engine::Web::FormFields postData,
                                    Callback onSuccess, Callback onError) {
    co_await SendAndAnswer(Engine::Web::WebRequest::Post(std::move(url), postData),
                           std::move(onSuccess), std::move(onError));
}

Engine::Routine ServerRequest::SendAndAnswer(Engine::Web::WebRequest request, Callback onSuccess,
                                             Callback onError) {
    request.SetTimeout(TimeoutSetting());
    request.SetTotalTimeout(TotalTimeout());
    co_await SignRequest(request).SendWebRequest();
    // Only a network error reaches onError; any other outcome goes to onSuccess with its text.
    // Either callback may be empty.
    if (request.IsNetworkError()) {
        if (onError) {
            onError(request.Error());
        }
    } else if (onSuccess) {
        onSuccess(request.Text());
    }
}

std::chrono::milliseconds ServerRequest::Timeout() {
    return TimeoutSetting();
}

std::chrono::milliseconds ServerRequest::TotalTimeout() {
    // Scales with the timeout but never drops below the library default: a 30 s timeout asks for
    // 300 s, and the larger of the two wins.
    return std::max(Engine::Web::WebRequest::DefaultTotalTimeout,
                    TotalToTimeout * TimeoutSetting());
}

void ServerRequest::SetTimeout(std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) {
        Engine::Log::Error("ServerRequest::SetTimeout: " + std::to_string(timeout.count()) +
                           " ms is not a timeout; keeping " +
                           std::to_string(TimeoutSetting().count()) + " ms");
        return;
    }
    TimeoutSetting() = timeout;
}

Engine::Web::WebRequest& ServerRequest::SignRequest(Engine::Web::WebRequest& request) {
    // Computed once because it is both sent and fed into the user hash. A second call could fall
    // in the next second and give a hash that no longer matches the header.
    const std::string hardwareHash = SignHardware();
    request.SetRequestHeader("deviceUniqueIdentifier",
                             Engine::SystemInfo::DeviceUniqueIdentifier());
    request.SetRequestHeader("AuthorizationHardware", hardwareHash);
    request.SetRequestHeader("AuthorizationUser", SignUser(hardwareHash));
    return request;
}

std::string ServerRequest::SignHardware() {
    return GetMd5String(std::string(RequestSalt) + Timestamp());
}

std::string ServerRequest::SignUser(const std::string& hardwareHash) {
    // The order of the parts matters, since they are joined without separators before hashing.
    return GetMd5String(std::string(RequestSalt) + Engine::SystemInfo::DeviceUniqueIdentifier() +
                        hardwareHash);
}

std::string ServerRequest::GetMd5String(std::string_view str) {
    return Md5Hex(str);
}

std::string ServerRequest::Timestamp() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast drops the fraction, so 1.9 s becomes 1.
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    return std::to_string(seconds);
}

}  // namespace BaseModule::Tools
