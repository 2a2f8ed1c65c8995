/*
 * Records how a transfer ended: both endings set the done flag, and a failure also drops any body
 * stored before it.
 */
#include "platform/web/TransferResult.h"

#include <utility>

namespace Engine::Web {

void TransferResult::Answer(long status, std::string body) {
    _done = true;
    _responseCode = status;
    _body = std::move(body);
}

void TransferResult::Fail(long status, std::string error) {
    _done = true;
    _networkError = true;
    _responseCode = status;
    _error = std::move(error);
    _body.clear();
}

}  // namespace Engine::Web
