#include "platform/web/CurlTransfer.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/web/CurlMulti.h"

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
    : _multi(std::move(multi)), _easy(curl_easy_init()), _timeout(request.Timeout()) {
    if (_easy == nullptr) {
        throw std::runtime_error("libcurl could not make a request handle");
    }
    Set(_easy, CURLOPT_URL, request.Url().c_str());
    // A URL from outside must not reach files, mail or other protocols libcurl knows.
    Set(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Set(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    Set(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    Set(_easy, CURLOPT_MAXREDIRS, 32L);
    Set(_easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Set(_easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // No signals from the resolver: the game's own handlers stay as they are.
    Set(_easy, CURLOPT_NOSIGNAL, 1L);
    Set(_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeout.count()));
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);

    if (request.GetMethod() == WebRequest::Method::Post) {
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
        _multi->Add(*this);
    } catch (...) {
        curl_slist_free_all(_headers);
        curl_easy_cleanup(_easy);
        throw;
    }
    _inMulti = true;
}

CurlTransfer::~CurlTransfer() {
    if (_inMulti) {
        _multi->Remove(*this);
    }
    curl_easy_cleanup(_easy);
    curl_slist_free_all(_headers);
}

std::size_t CurlTransfer::Receive(char* data, std::size_t size, std::size_t count, void* self) {
    static_cast<CurlTransfer*>(self)->_received.append(data, size * count);
    return size * count;
}

void CurlTransfer::Finish(CURLcode result) {
    _inMulti = false;
    _done = true;
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_responseCode);
    if (result == CURLE_OK) {
        return;
    }
    _networkError = true;
    // libcurl's own message for a timeout says only that one was reached; its detailed messages
    // name the host, which an error text shown to a player must not.
    if (result == CURLE_OPERATION_TIMEDOUT) {
        _error = "Request timed out: no answer within " + std::to_string(_timeout.count()) + " ms";
    } else {
        _error = curl_easy_strerror(result);
    }
}

}  // namespace Engine::Web
