#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Routine.h"
#include "platform/web/FormFields.h"

namespace Engine::Web {
class WebRequest;
}

namespace BaseModule::Tools {

// Requests to the game's server, each signed with three headers in this order:
// "deviceUniqueIdentifier" (the device's identifier), "AuthorizationHardware" (H: the MD5 of the
// salt followed by the current UTC second since 1970) and "AuthorizationUser" (the MD5 of the
// salt, the identifier and H), the digests as 32 lower-case hexadecimal digits. The salt is the
// build setting BOXING_REQUEST_SALT, which the server shares.
//
// Get and Post return a delayed routine for a component to start; the request is made when the
// routine first runs, and once it has completed one callback is called, once: `onError` with the
// error text when no answer could be had (nothing is retried or logged), else `onSuccess` with
// the body, whatever the HTTP status. A redirect is followed only to the same scheme, host and
// port, and a POST's only when it keeps the form (307, 308); any other is an error that gives
// the status, so that the signature goes to no other server and no form is lost unnoticed.
// Absent callbacks are skipped. A routine that ends before its request completes, as when its
// component goes, cancels the request and calls nothing.
class ServerRequest {
public:
    using Callback = std::function<void(const std::string&)>;

    ServerRequest() = default;

    static Engine::Routine Get(std::string url, Callback onSuccess, Callback onError);
    // The form's fields go in the form's order; an empty form sends an empty form.
    static Engine::Routine Post(std::string url, Engine::Web::FormFields postData,
                                Callback onSuccess, Callback onError);

    // How long a request may wait for its connection, and then for each next byte, before it
    // ends through `onError` with a text that says which ("Request timed out: connection not
    // made within 30 s", "Request timed out: no data for 30 s"). 30 s unless set; a value that is
    // not positive is logged as an error and ignored. An answer that keeps coming is waited for
    // up to TotalTimeout ("Request timed out: not finished within 300 s").
    static std::chrono::milliseconds Timeout();
    static void SetTimeout(std::chrono::milliseconds timeout);
    // 5 minutes, or ten times Timeout when that is longer.
    static std::chrono::milliseconds TotalTimeout();

private:
    static Engine::Routine SendAndAnswer(Engine::Web::WebRequest request, Callback onSuccess,
                                         Callback onError);
    static Engine::Web::WebRequest& SignRequest(Engine::Web::WebRequest& request);
    static std::string SignHardware();
    static std::string SignUser(const std::string& hardwareHash);
    static std::string GetMd5String(std::string_view str);
    static std::string Timestamp();
};

}  // namespace BaseModule::Tools
