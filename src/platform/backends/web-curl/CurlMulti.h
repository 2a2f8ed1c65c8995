#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <memory>

#include "platform/web/TransferQueue.h"

namespace Engine::Web {

class CurlTransfer;

// libcurl's multi handle: every transfer of one world runs on it, and Perform moves them all on
// without blocking. One per world, shared with its transfers so that whichever goes last frees it.
class CurlMulti final : public TransferQueue, public std::enable_shared_from_this<CurlMulti> {
public:
    CurlMulti();
    ~CurlMulti() override;

    std::unique_ptr<Transfer> Start(const WebRequest& request) override;

    void Add(CurlTransfer& transfer);
    void Remove(CurlTransfer& transfer);
    void Perform() override;
    std::size_t InFlight() const override { return _inFlight; }

private:
    CURLM* _handle = nullptr;
    std::size_t _inFlight = 0;
};

}  // namespace Engine::Web
