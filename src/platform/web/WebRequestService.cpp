#include "platform/web/WebRequestService.h"

#include "platform/web/CurlMulti.h"

namespace Engine::Web {

WebRequestService::WebRequestService(World& /*world*/) : _multi(std::make_shared<CurlMulti>()) {}

WebRequestService::~WebRequestService() = default;

void WebRequestService::Poll() {
    _multi->Perform();
}

std::size_t WebRequestService::InFlightCount() const {
    return _multi->InFlight();
}

}  // namespace Engine::Web
