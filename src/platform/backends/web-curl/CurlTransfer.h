#pragma once

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/web/TransferResult.h"
#include "platform/web/WebRequest.h"

namespace Engine::Web {

class CurlMulti;

// One request on the wire: its easy handle, the header list it sends and what has come back. It
// joins its multi handle when made and leaves it when it completes or, cancelled, when it goes.
// A redirect that may be followed sends the same request again on the same handle, to the new
// address; the limits on time run over the whole chain.
class CurlTransfer final : public TransferResult {
public:
    CurlTransfer(std::shared_ptr<CurlMulti> multi, const WebRequest& request);
    ~CurlTransfer() override;

    CURL* Easy() const { return _easy; }
    // Called by the multi handle once libcurl reports the transfer over, after it has left. A
    // redirect to follow puts the transfer back in.
    void Finish(CURLcode result);

private:
    using Clock = std::chrono::steady_clock;

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t ReceiveHeader(char* data, std::size_t size, std::size_t count, void* self);
    static int Connected(void* self, char* remoteIp, char* localIp, int remotePort, int localPort);
    static int Progress(void* self, curl_off_t downloadTotal, curl_off_t downloaded,
                        curl_off_t uploadTotal, curl_off_t uploaded);

    // Sends the request to `url` with what is left of the time for the whole request.
    void Launch(const std::string& url);
    // The answer was a redirect: goes on to its address or says why not.
    void FollowRedirect(const std::string& location);
    void Fail(std::string error);
    // What a failed transfer comes to, said as what came back where libcurl's own text would
    // mislead.
    std::string ReplyFailureText(CURLcode result) const;
    std::string TimeoutText() const;
    std::chrono::milliseconds TimeLeft() const;

    std::shared_ptr<CurlMulti> _multi;
    CURL* _easy = nullptr;
    curl_slist* _headers = nullptr;
    std::string _url;
    bool _post;
    std::chrono::milliseconds _timeout;
    std::chrono::milliseconds _totalTimeout;
    int _redirects = 0;
    Clock::time_point _started;
    // Since when nothing has come or gone, once the connection is made.
    Clock::time_point _lastByte;
    curl_off_t _uploaded = 0;
    bool _connected = false;
    bool _idleTimedOut = false;
    bool _inMulti = false;
    long _responseCode = 0;
    // The body of the answer as it comes.
    std::string _received;
};

}  // namespace Engine::Web
