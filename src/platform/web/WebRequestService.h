#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/WorldService.h"

namespace Engine::Web {

class TransferQueue;

// The world's web requests: a WebRequest that a routine waits on runs here, and the frame loop
// polls them once a frame, just before it resumes the routines whose requests have completed.
class WebRequestService : public WorldService {
public:
    explicit WebRequestService(World& world);
    ~WebRequestService() override;
    WebRequestService(const WebRequestService&) = delete;
    WebRequestService& operator=(const WebRequestService&) = delete;

    void Poll() override;
    // Requests sent and neither completed nor cancelled.
    std::size_t InFlightCount() const;
    TransferQueue& Queue() const { return *_queue; }

private:
    std::shared_ptr<TransferQueue> _queue;
};

}  // namespace Engine::Web
