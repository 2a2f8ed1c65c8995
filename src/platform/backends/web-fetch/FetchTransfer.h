#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/TransferResult.h"
#include "platform/web/WebRequest.h"

namespace Engine::Web {

class FetchQueue;
struct FetchOutcome;

// One request on the host's fetch: what it sends, the id of the fetch that carries it now and what
// has come back. It joins its queue when a fetch starts and leaves it when the fetch is over or,
// cancelled, when it goes. A redirect that may be followed starts another fetch of the same
// request to the new address; the limits on time run over the whole chain.
class FetchTransfer final : public TransferResult {
public:
    FetchTransfer(std::shared_ptr<FetchQueue> queue, const WebRequest& request);
    ~FetchTransfer() override;

    // Called by the queue once a frame: finishes the transfer if its fetch is over, and otherwise,
    // when the host can deliver no answer (`answerCanCome` false), ends it with `whyNot`.
    void Poll(bool answerCanCome, const std::string& whyNot);

private:
    using Clock = std::chrono::steady_clock;

    // Sends the request to `url` with what is left of the time for the whole request.
    void Launch(const std::string& url);
    // Takes the fetch out of the host's table and the queue, aborted if it still goes.
    void Leave();
    void Finish(FetchOutcome& outcome);
    // The answer was a redirect: goes on to its address or says why not.
    void FollowRedirect(const FetchOutcome& outcome);
    std::chrono::milliseconds TimeLeft() const;

    std::shared_ptr<FetchQueue> _queue;
    std::string _url;
    bool _post;
    std::string _body;
    std::vector<WebRequest::Header> _headers;
    std::chrono::milliseconds _timeout;
    std::chrono::milliseconds _totalTimeout;
    int _redirects = 0;
    Clock::time_point _started;
    // The host's fetch while one goes; 0 when none does.
    int _fetch = 0;
};

}  // namespace Engine::Web
