/*
 * Carries one web request through one or more host fetches, one at a time. Launch starts a fetch
 * and joins the queue, whose Poll collects the outcome and hands it to Finish. That ends the
 * transfer with an answer or an error, or goes through FollowRedirect back to Launch. A nonzero
 * _fetch marks a transfer that is still in the queue.
 */
#include "platform/backends/web-fetch/FetchTransfer.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/backends/web-fetch/FetchFailure.h"
#include "platform/backends/web-fetch/FetchQueue.h"
#include "platform/backends/web-fetch/HostFetch.h"
#include "platform/web/RedirectRule.h"
#include "platform/web/TimeoutText.h"

namespace Engine::Web {

FetchTransfer::FetchTransfer(std::shared_ptr<FetchQueue> queue, const WebRequest& request)
    : _queue(std::move(queue)),
      _url(request.Url()),
      _post(request.GetMethod() == WebRequest::Method::Post),
      _body(request.Body()),
      _headers(request.RequestHeaders()),
      _timeout(request.Timeout()),
      _totalTimeout(request.TotalTimeout()),
      _started(Clock::now()) {
    Launch(_url);
}

FetchTransfer::~FetchTransfer() {
    Leave();
}

void FetchTransfer::Launch(const std::string& url) {
    // At least a millisecond: the host's timers read 0 as "at once, after what is queued".
    const std::chrono::milliseconds left = std::max(TimeLeft(), std::chrono::milliseconds(1));
    _fetch = HostFetch::Start({_post ? WebRequest::Method::Post : WebRequest::Method::Get, url,
                               _body, _headers, _timeout, left});
    _queue->Add(*this);
}

// Does nothing once _fetch is 0, so the destructor can call it after Poll has already ended the
// transfer.
void FetchTransfer::Leave() {
    if (_fetch == 0) {
        return;
    }
    HostFetch::Cancel(_fetch);
    _fetch = 0;
    _queue->Remove(*this);
}

// Counted from construction and not from the latest Launch: with a total of 10 s, a redirect
// arriving after 4 s leaves 6 s for the next fetch. Goes negative once the limit is passed.
std::chrono::milliseconds FetchTransfer::TimeLeft() const {
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - _started);
    return _totalTimeout - spent;
}

void FetchTransfer::Poll(bool answerCanCome, const std::string& whyNot) {
    std::optional<FetchOutcome> outcome = HostFetch::Take(_fetch);
    if (outcome) {
        // The host has let the fetch go already.
        _fetch = 0;
        // Leaves the queue before Finish, which may launch a redirect and add the transfer again;
        // removing it afterwards would drop the new entry.
        _queue->Remove(*this);
        Finish(*outcome);
    } else if (!answerCanCome) {
        Leave();
        Fail(0, whyNot);
    }
}

void FetchTransfer::Finish(FetchOutcome& outcome) {
    const long status = outcome.status;
    if (!outcome.answered) {
        if (outcome.failure == "idle") {
            Fail(status, TimeoutText(TimeoutKind::Idle, _timeout));
        } else if (outcome.failure == "total") {
            Fail(status, TimeoutText(TimeoutKind::Total, _totalTimeout));
        } else {
            // A nonzero status means the head of the answer came before the failure, which changes
            // the text for a closed connection.
            Fail(status, FetchFailureText(outcome.failure, status != 0));
        }
        return;
    }
    if (!outcome.location.empty() && IsRedirect(outcome.status)) {
        FollowRedirect(outcome);
        return;
    }
    Answer(status, std::move(outcome.body));
}

void FetchTransfer::FollowRedirect(const FetchOutcome& outcome) {
    // The refusal is checked before the time, so a redirect that is both forbidden and late
    // reports the refusal.
    if (std::optional<std::string> refusal =
            RedirectRefusal(outcome.status, _post, outcome.sameOrigin, _redirects)) {
        Fail(outcome.status, std::move(*refusal));
    } else if (TimeLeft().count() <= 0) {
        Fail(outcome.status, TimeoutText(TimeoutKind::Total, _totalTimeout));
    } else {
        ++_redirects;
        _url = outcome.location;
        Launch(_url);
    }
}

}  // namespace Engine::Web
