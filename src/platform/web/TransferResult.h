#pragma once

#include <string>

#include "platform/web/Transfer.h"

namespace Engine::Web {

// What a transfer reports, kept the same way by every backend: nothing until it ends, then the
// answer or the network error it ended as.
class TransferResult : public Transfer {
public:
    bool Done() const final { return _done; }
    bool NetworkError() const final { return _networkError; }
    const std::string& Error() const final { return _error; }
    long ResponseCode() const final { return _responseCode; }
    const std::string& Body() const final { return _body; }

protected:
    // Ends the transfer with the answer: its status and its body as it came.
    void Answer(long status, std::string body);
    // Ends the transfer as a network error; `status` is that of an answer whose head had come, or
    // 0. Nothing of a body is kept.
    void Fail(long status, std::string error);

private:
    bool _done = false;
    bool _networkError = false;
    std::string _error;
    long _responseCode = 0;
    std::string _body;
};

}  // namespace Engine::Web
