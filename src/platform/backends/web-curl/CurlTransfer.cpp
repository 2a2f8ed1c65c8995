#include "platform/backends/web-curl/CurlTransfer.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/backends/web-curl/CurlMulti.h"
#include "platform/backends/web-curl/SameOrigin.h"
#include "platform/web/RedirectRule.h"
#include "platform/web/TimeoutText.h"

namespace Engine::Web {
namespace {

void Set(CURL* easy, CURLoption option, long value) {
    curl_easy_setopt(easy, option, value);
}
void Set(CURL* easy, CURLoption option, const char* value) {
    curl_easy_setopt(easy, option, value);
}

// "Name: value"; an empty value needs "Name;", since libcurl reads "Name:" as "leave it out".
std::string HeaderLine(const WebRequest::Header& header) {
    if (header.second.empty()) {
        return header.first + ";";
    }
    return header.first + ": " + header.second;
}

}  // namespace

CurlTransfer::CurlTransfer(std::shared_ptr<CurlMulti> multi, const WebRequest& request)
    : _multi(std::move(multi)),
      _easy(curl_easy_init()),
      _url(request.Url()),
      _post(request.GetMethod() == WebRequest::Method::Post),
      _timeout(request.Timeout()),
      _totalTimeout(request.TotalTimeout()),
      _started(Clock::now()) {
    if (_easy == nullptr) {
        throw std::runtime_error("libcurl could not make a request handle");
    }
    // A URL from outside must not reach files, mail or other protocols libcurl knows.
    Set(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, not by libcurl, which would take the request's headers to any
    // server and turn a POST into a GET without its form.
    Set(_easy, CURLOPT_FOLLOWLOCATION, 0L);
    Set(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Set(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // No signals from the resolver: the game's own handlers stay as they are.
    Set(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::ReceiveHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(_easy, CURLOPT_PREREQFUNCTION, &CurlTransfer::Connected);
    curl_easy_setopt(_easy, CURLOPT_PREREQDATA, this);
    // The idle timeout is kept here, to the millisecond: libcurl's low-speed limit counts whole
    // seconds. libcurl calls this on every pass of the multi handle, once a frame.
    curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::Progress);
    curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this);
    Set(_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);

    if (_post) {
        Set(_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.Body().size()));
        Set(_easy, CURLOPT_COPYPOSTFIELDS, request.Body().c_str());
    } else {
        Set(_easy, CURLOPT_HTTPGET, 1L);
    }

    for (const WebRequest::Header& header : request.RequestHeaders()) {
        curl_slist* longer = curl_slist_append(_headers, HeaderLine(header).c_str());
        if (longer == nullptr) {
            curl_slist_free_all(_headers);
            curl_easy_cleanup(_easy);
            throw std::runtime_error("libcurl could not keep the request headers");
        }
        _headers = longer;
    }
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);

    try {
        Launch(_url);
    } catch (...) {
        curl_slist_free_all(_headers);
        curl_easy_cleanup(_easy);
        throw;
    }
}

CurlTransfer::~CurlTransfer() {
    if (_inMulti) {
        _multi->Remove(*this);
    }
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
}

void CurlTransfer::Launch(const std::string& url) {
    Set(_easy, CURLOPT_URL, url.c_str());
    // At least a millisecond: libcurl reads 0 as no limit at all.
    const auto left = std::max(1L, static_cast<long>(TimeLeft().count()));
    Set(_easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(left, static_cast<long>(_timeout.count())));
    Set(_easy, CURLOPT_TIMEOUT_MS, left);
    _received.clear();
    _uploaded = 0;
    _connected = false;
    _idleTimedOut = false;
    _multi->Add(*this);
    _inMulti = true;
}

std::chrono::milliseconds CurlTransfer::TimeLeft() const {
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - _started);
    return _totalTimeout - spent;
}

std::size_t CurlTransfer::Receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    transfer._received.append(data, size * count);
    transfer._lastByte = Clock::now();
    return size * count;
}

// libcurl hands over a header once its line is complete, so bytes of a header line that is still
// coming do not count as data yet.
std::size_t CurlTransfer::ReceiveHeader(char* /*data*/, std::size_t size, std::size_t count,
                                        void* self) {
    static_cast<CurlTransfer*>(self)->_lastByte = Clock::now();
    return size * count;
}

int CurlTransfer::Connected(void* self, char* /*remoteIp*/, char* /*localIp*/, int /*remotePort*/,
                            int /*localPort*/) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    transfer._connected = true;
    transfer._lastByte = Clock::now();
    return CURL_PREREQFUNC_OK;
}

int CurlTransfer::Progress(void* self, curl_off_t /*downloadTotal*/, curl_off_t /*downloaded*/,
                           curl_off_t /*uploadTotal*/, curl_off_t uploaded) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const Clock::time_point now = Clock::now();
    // A form still going out is no silence, though nothing comes back yet.
    if (uploaded != transfer._uploaded) {
        transfer._uploaded = uploaded;
        transfer._lastByte = now;
    }
    if (transfer._connected && now - transfer._lastByte >= transfer._timeout) {
        transfer._idleTimedOut = true;
        return 1;
    }
    return 0;
}

void CurlTransfer::Finish(CURLcode result) {
    _inMulti = false;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_responseCode);
    if (result == CURLE_OPERATION_TIMEDOUT ||
        (result == CURLE_ABORTED_BY_CALLBACK && _idleTimedOut)) {
        Fail(TimeoutText());
        return;
    }
    if (result != CURLE_OK) {
        // libcurl's detailed messages name the host, which an error text shown to a player must
        // not; its short ones do not, but some of them say what libcurl ran into rather than
        // what came back.
        Fail(ReplyFailureText(result));
        return;
    }
    const char* location = nullptr;
    curl_easy_getinfo(_easy, CURLINFO_REDIRECT_URL, &location);
    if (location != nullptr && IsRedirect(_responseCode)) {
        FollowRedirect(location);
        return;
    }
    Answer(_responseCode, std::move(_received));
}

void CurlTransfer::FollowRedirect(const std::string& location) {
    if (std::optional<std::string> refusal =
            RedirectRefusal(_responseCode, _post, SameOrigin(_url, location), _redirects)) {
        Fail(std::move(*refusal));
    } else if (TimeLeft().count() <= 0) {
        Fail(TimeoutText());
    } else {
        ++_redirects;
        try {
            Launch(location);
        } catch (const std::runtime_error& error) {
            Fail(error.what());
        }
    }
}

std::string CurlTransfer::ReplyFailureText(CURLcode result) const {
    if (_connected) {
        // libcurl gives up on a header line past its limit as if memory had run out.
        if (result == CURLE_OUT_OF_MEMORY) {
            return "Response header too large";
        }
        // An answer without a status line is HTTP/0.9 to libcurl, which it does not take.
        if (result == CURLE_UNSUPPORTED_PROTOCOL) {
            return "The reply is not HTTP";
        }
    }
    return curl_easy_strerror(result);
}

void CurlTransfer::Fail(std::string error) {
    _received.clear();
    TransferResult::Fail(_responseCode, std::move(error));
}

// Which limit the request went over; libcurl's own message says only that some limit was reached.
std::string CurlTransfer::TimeoutText() const {
    if (_idleTimedOut) {
        return Web::TimeoutText(TimeoutKind::Idle, _timeout);
    }
    if (!_connected && TimeLeft().count() > 0) {
        return Web::TimeoutText(TimeoutKind::Connection, _timeout);
    }
    return Web::TimeoutText(TimeoutKind::Total, _totalTimeout);
}

}  // namespace Engine::Web
