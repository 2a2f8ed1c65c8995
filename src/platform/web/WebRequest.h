#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/web/FormFields.h"

namespace Engine::Web {

class Transfer;

// One HTTP request and, once it has completed, its outcome. A routine sends it by waiting on it:
//
//     WebRequest request = WebRequest::Get(url);
//     co_await request.SendWebRequest();
//     if (request.IsNetworkError()) { ... request.Error() ... } else { ... request.Text() ... }
//
// The request goes out on the world's web request service (the build's web backend, polled
// once a frame), so waiting never blocks a frame. http and https only; TLS certificates and host
// names are always checked. A redirect (301, 302, 303, 307, 308) is followed, headers and all,
// only to the same scheme, host and port, and a POST only by 307 or 308, which keep its form; any
// other ends the request as a network error that gives the status. A request destroyed before it
// completes, as when the routine holding it ends with its component, is cancelled and its
// connection freed.
class WebRequest final : public PendingOperation {
public:
    enum class Method { Get, Post };
    using Header = std::pair<std::string, std::string>;

    // A request with no answer would hold its routine for ever.
    static constexpr std::chrono::milliseconds DefaultTimeout{30'000};
    // Well above the timeout, so that an answer that keeps coming is not cut, but finite, so that
    // a byte every so often cannot hold a request for ever.
    static constexpr std::chrono::milliseconds DefaultTotalTimeout{300'000};
    // Redirects followed in a row before the request gives up.
    static constexpr int MaxRedirects = 10;

    static WebRequest Get(std::string url);
    // A form POST: the body is the form in the standard form encoding (EncodeForm), sent as
    // application/x-www-form-urlencoded; an empty form sends an empty body.
    static WebRequest Post(std::string url, const FormFields& form);

    WebRequest(WebRequest&& other) noexcept;
    WebRequest& operator=(WebRequest&& other) noexcept;
    ~WebRequest() override;

    Method GetMethod() const { return _method; }
    const std::string& Url() const { return _url; }
    const std::string& Body() const { return _body; }

    // Sent after the headers that the backend adds itself, in the order set (by libcurl; the host's
    // fetch may send them in an order of its own, and a browser leaves out the names it keeps to
    // itself). A name must be a token and a value must hold no line break (std::invalid_argument,
    // naming the header); a header set again keeps its place and takes the new value.
    void SetRequestHeader(std::string name, std::string value);
    const std::vector<Header>& RequestHeaders() const { return _headers; }

    // The connection must be made within this, and once it is, no more than this may pass
    // without a byte coming or going; the limit on the whole request, redirects included, is
    // TotalTimeout. A request that goes over one ends as a network error that says which: "Request
    // timed out: connection not made within 30 s", "...: no data for 30 s", "...: not finished
    // within 300 s" (the host's fetch cannot tell a connection not made from one that is silent,
    // and says "no data" for both). Each must be positive (std::invalid_argument).
    std::chrono::milliseconds Timeout() const { return _timeout; }
    void SetTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds TotalTimeout() const { return _totalTimeout; }
    void SetTotalTimeout(std::chrono::milliseconds timeout);

    // What a routine awaits: the request goes out when the wait begins. A request is sent once.
    WebRequest& SendWebRequest() { return *this; }

    bool IsDone() const override;
    // No HTTP answer could be had (no connection, a TLS failure, a timeout, a bad address, a
    // redirect that is not followed). An answer with an error status such as 404 or 500 is not a
    // network error.
    bool IsNetworkError() const;
    // What went wrong, for a network error; empty otherwise. It names no address.
    const std::string& Error() const;
    // The HTTP status of the answer; 0 until there is one.
    long ResponseCode() const;
    // The body of the answer as it came, UTF-8 as the server sent it.
    const std::string& Text() const;

    void Begin(World& world) override;

private:
    WebRequest(Method method, std::string url, std::string body);

    Method _method;
    std::string _url;
    std::string _body;
    std::vector<Header> _headers;
    std::chrono::milliseconds _timeout = DefaultTimeout;
    std::chrono::milliseconds _totalTimeout = DefaultTotalTimeout;
    std::unique_ptr<Transfer> _transfer;
};

}  // namespace Engine::Web
