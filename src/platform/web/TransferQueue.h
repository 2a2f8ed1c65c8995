#pragma once

#include <cstddef>
#include <memory>

#include "platform/web/Transfer.h"

namespace Engine::Web {

class WebRequest;

// Where every transfer of one world runs: Perform moves them all on without blocking, once a
// frame. One per world, shared with its transfers so that whichever goes last frees it.
class TransferQueue {
public:
    TransferQueue() = default;
    virtual ~TransferQueue() = default;
    TransferQueue(const TransferQueue&) = delete;
    TransferQueue& operator=(const TransferQueue&) = delete;

    // Sends `request` on this queue.
    virtual std::unique_ptr<Transfer> Start(const WebRequest& request) = 0;
    // Does whatever reading and writing can be done now and finishes the transfers that are over.
    virtual void Perform() = 0;
    // Transfers started and neither done nor cancelled.
    virtual std::size_t InFlight() const = 0;
};

// A queue of the build's web backend.
std::shared_ptr<TransferQueue> MakeTransferQueue();

}  // namespace Engine::Web
