#pragma once

#include <curl/curl.h>

#include <cstddef>

namespace Engine::Web {

class CurlTransfer;

// libcurl's multi handle: every transfer of one world runs on it, and Perform moves them all on
// without blocking. One per world, shared with its transfers so that whichever goes last frees it.
class CurlMulti {
public:
    CurlMulti();
    ~CurlMulti();
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    void Add(CurlTransfer& transfer);
    void Remove(CurlTransfer& transfer);
    // Does whatever reading and writing can be done now and finishes the transfers that are over.
    void Perform();
    std::size_t InFlight() const { return _inFlight; }

private:
    CURLM* _handle = nullptr;
    std::size_t _inFlight = 0;
};

}  // namespace Engine::Web
