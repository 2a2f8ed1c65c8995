#include "platform/backends/web-curl/CurlMulti.h"

#include <stdexcept>
#include <string>

#include "platform/backends/web-curl/CurlTransfer.h"

namespace Engine::Web {
namespace {

// libcurl asks for one global set-up before its first handle and for no tear-down while any
// handle may still exist; it lives as long as the process.
void InitialiseCurlOnce() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        throw std::runtime_error(std::string("libcurl could not start: ") +
                                 curl_easy_strerror(result));
    }
}

}  // namespace

CurlMulti::CurlMulti() {
    InitialiseCurlOnce();
    _handle = curl_multi_init();
    if (_handle == nullptr) {
        throw std::runtime_error("libcurl could not make a multi handle");
    }
}

CurlMulti::~CurlMulti() {
    curl_multi_cleanup(_handle);
}

std::unique_ptr<Transfer> CurlMulti::Start(const WebRequest& request) {
    return std::make_unique<CurlTransfer>(shared_from_this(), request);
}

void CurlMulti::Add(CurlTransfer& transfer) {
    const CURLMcode result = curl_multi_add_handle(_handle, transfer.Easy());
    if (result != CURLM_OK) {
        throw std::runtime_error(std::string("libcurl could not start a request: ") +
                                 curl_multi_strerror(result));
    }
    ++_inFlight;
}

void CurlMulti::Remove(CurlTransfer& transfer) {
    curl_multi_remove_handle(_handle, transfer.Easy());
    --_inFlight;
}

void CurlMulti::Perform() {
    if (_inFlight == 0) {
        return;
    }
    int running = 0;
    curl_multi_perform(_handle, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_handle, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        char* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        // Read before the handle leaves: the message is libcurl's and goes with it.
        const CURLcode result = message->data.result;
        auto& transfer = *reinterpret_cast<CurlTransfer*>(owner);
        Remove(transfer);
        transfer.Finish(result);
    }
}

std::shared_ptr<TransferQueue> MakeTransferQueue() {
    return std::make_shared<CurlMulti>();
}

}  // namespace Engine::Web
