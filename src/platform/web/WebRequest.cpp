/*
 * Gathers what a request will send, checking headers and timeouts as they are set, and hands it to
 * the world's queue in Begin. The transfer that comes back is both the mark that the request was
 * sent and the source of its outcome. The getters read through it, and before there is one they
 * give false, 0 or an empty text.
 */
#include "platform/web/WebRequest.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/web/FormEncoding.h"
#include "platform/web/Transfer.h"
#include "platform/web/TransferQueue.h"
#include "platform/web/WebRequestService.h"

namespace Engine::Web {
namespace {

// The text getters return references, so a request not yet sent needs a string that outlives the
// call.
const std::string NoText;

// RFC 9110's token: what a header name may be made of.
bool IsToken(const std::string& name) {
    static constexpr std::string_view Punctuation = "!#$%&'*+-.^_`|~";
    // all_of is true for an empty range, so an empty name needs its own check.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
               (byte >= '0' && byte <= '9') || Punctuation.find(c) != std::string_view::npos;
    });
}

// A line break would end the header early and start another that the caller never set.
bool IsHeaderValue(const std::string& value) {
    // The explicit length of 3 keeps the NUL in the set; without it the view would end just before
    // that character.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

std::chrono::milliseconds Positive(const char* what, std::chrono::milliseconds timeout) {
    if (timeout.count() <= 0) {
        throw std::invalid_argument(std::string("WebRequest: the ") + what +
                                    " must be positive, not " + std::to_string(timeout.count()) +
                                    " ms");
    }
    return timeout;
}

}  // namespace

WebRequest::WebRequest(Method method, std::string url, std::string body)
    : _method(method), _url(std::move(url)), _body(std::move(body)) {}

WebRequest WebRequest::Get(std::string url) {
    return WebRequest(Method::Get, std::move(url), {});
}

// The form is encoded at once, so later changes to it do not reach the request.
WebRequest WebRequest::Post(std::string url, const FormFields& form) {
    return WebRequest(Method::Post, std::move(url), EncodeForm(form));
}

// The moves and the destructor are defaulted here, where Transfer is a complete type, because the
// unique_ptr member must be able to delete one.
WebRequest::WebRequest(WebRequest&& other) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept = default;
WebRequest::~WebRequest() = default;

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    if (!IsToken(name)) {
        throw std::invalid_argument("WebRequest: \"" + name + "\" is not a header name");
    }
    if (!IsHeaderValue(value)) {
        throw std::invalid_argument("WebRequest: the value of header \"" + name +
                                    "\" holds a line break");
    }
    auto same = std::find_if(_headers.begin(), _headers.end(),
                             [&](const Header& header) { return header.first == name; });
    if (same != _headers.end()) {
        same->second = std::move(value);
        return;
    }
    _headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    // Positive throws before the assignment, so a refused value leaves the earlier limit in place.
    _timeout = Positive("timeout", timeout);
}

void WebRequest::SetTotalTimeout(std::chrono::milliseconds timeout) {
    _totalTimeout = Positive("total timeout", timeout);
}

void WebRequest::Begin(World& world) {
    // The transfer is kept after it completes, so a finished request cannot be sent again either.
    if (_transfer) {
        throw std::logic_error("WebRequest: a request is sent once");
    }
    _transfer = world.Service<WebRequestService>().Queue().Start(*this);
}

bool WebRequest::IsDone() const {
    return _transfer && _transfer->Done();
}

bool WebRequest::IsNetworkError() const {
    return _transfer && _transfer->NetworkError();
}

const std::string& WebRequest::Error() const {
    return _transfer ? _transfer->Error() : NoText;
}

long WebRequest::ResponseCode() const {
    return _transfer ? _transfer->ResponseCode() : 0;
}

const std::string& WebRequest::Text() const {
    return _transfer ? _transfer->Body() : NoText;
}

}  // namespace Engine::Web
