#include "platform/backends/web-fetch/FetchQueue.h"

#include <algorithm>
#include <string>

#include "platform/backends/web-fetch/FetchTransfer.h"
#include "platform/backends/web-fetch/HostFetch.h"

namespace Engine::Web {

std::unique_ptr<Transfer> FetchQueue::Start(const WebRequest& request) {
    return std::make_unique<FetchTransfer>(shared_from_this(), request);
}

void FetchQueue::Add(FetchTransfer& transfer) {
    _inFlight.push_back(&transfer);
}

void FetchQueue::Remove(FetchTransfer& transfer) {
    _inFlight.erase(std::remove(_inFlight.begin(), _inFlight.end(), &transfer), _inFlight.end());
}

void FetchQueue::Perform() {
    if (_inFlight.empty()) {
        // Counted afresh for the next transfer: a frame without one says nothing of the host.
        _returnsAtLastFrame.reset();
        return;
    }
    const int returns = HostFetch::ReturnsToHost();
    const bool answerCanCome = _returnsAtLastFrame != returns;
    _returnsAtLastFrame = returns;
    static const std::string whyNot =
        "No answer can come: this run never returns to the host's event loop between frames";
    // A copy: a transfer leaves the list when it finishes and joins it again to follow a redirect.
    const std::vector<FetchTransfer*> going = _inFlight;
    for (FetchTransfer* transfer : going) {
        transfer->Poll(answerCanCome, whyNot);
    }
}

std::shared_ptr<TransferQueue> MakeTransferQueue() {
    return std::make_shared<FetchQueue>();
}

}  // namespace Engine::Web
