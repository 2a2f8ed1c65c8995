/*
 * Passes the world's polling and counting on to one queue, made with the service and held until it
 * goes.
 */
#include "platform/web/WebRequestService.h"

#include "platform/web/TransferQueue.h"

namespace Engine::Web {

WebRequestService::WebRequestService(World& /*world*/) : _queue(MakeTransferQueue()) {}

WebRequestService::~WebRequestService() = default;

void WebRequestService::Poll() {
    _queue->Perform();
}

std::size_t WebRequestService::InFlightCount() const {
    return _queue->InFlight();
}

}  // namespace Engine::Web
