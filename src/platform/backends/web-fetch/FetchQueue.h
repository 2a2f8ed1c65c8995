#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/web/TransferQueue.h"

namespace Engine::Web {

class FetchTransfer;

// The transfers of one world on the JavaScript host's fetch. The host delivers answers from its
// event loop, which runs only while the program has handed control back to it; a host that runs
// every frame in one loop of the program's own (the node build of the headless game) never gets
// it back, so that no answer, and no timer that would end the wait, could ever come. Once a whole
// frame has passed without a return to the host, every transfer still going ends as a network
// error that says so, instead of holding its routine for ever.
class FetchQueue final : public TransferQueue, public std::enable_shared_from_this<FetchQueue> {
public:
    std::unique_ptr<Transfer> Start(const WebRequest& request) override;

    void Add(FetchTransfer& transfer);
    void Remove(FetchTransfer& transfer);
    void Perform() override;
    std::size_t InFlight() const override { return _inFlight.size(); }

private:
    std::vector<FetchTransfer*> _inFlight;
    // HostFetch::ReturnsToHost at the last frame with transfers going; none before the first.
    std::optional<int> _returnsAtLastFrame;
};

}  // namespace Engine::Web
