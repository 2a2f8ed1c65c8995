#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/web/WebRequest.h"

namespace Engine::Web {

class CurlMulti;

// One request on the wire: its easy handle, the header list it sends and what has come back. It
// joins its multi handle when made and leaves it when it completes or, cancelled, when it goes.
class CurlTransfer {
public:
    CurlTransfer(std::shared_ptr<CurlMulti> multi, const WebRequest& request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    bool Done() const { return _done; }
    bool NetworkError() const { return _networkError; }
    const std::string& Error() const { return _error; }
    long ResponseCode() const { return _responseCode; }
    const std::string& Body() const { return _received; }

    CURL* Easy() const { return _easy; }
    // Called by the multi handle once libcurl reports the transfer over, after it has left.
    void Finish(CURLcode result);

private:
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);

    std::shared_ptr<CurlMulti> _multi;
    CURL* _easy = nullptr;
    curl_slist* _headers = nullptr;
    std::chrono::milliseconds _timeout;
    bool _inMulti = false;
    bool _done = false;
    bool _networkError = false;
    std::string _error;
    long _responseCode = 0;
    std::string _received;
};

}  // namespace Engine::Web
