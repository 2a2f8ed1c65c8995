#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/WorldService.h"

namespace Engine::Web {

class CurlMulti;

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
    const std::shared_ptr<CurlMulti>& Multi() const { return _multi; }

private:
    std::shared_ptr<CurlMulti> _multi;
};

}  // namespace Engine::Web
