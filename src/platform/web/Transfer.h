#pragma once

#include <string>

namespace Engine::Web {

// One request on the wire and what has come back of it, as the build's web backend sends it
// (cmake/Backends.cmake). Made by the world's TransferQueue; a transfer destroyed before it is
// done is cancelled.
class Transfer {
public:
    Transfer() = default;
    virtual ~Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    virtual bool Done() const = 0;
    virtual bool NetworkError() const = 0;
    virtual const std::string& Error() const = 0;
    virtual long ResponseCode() const = 0;
    virtual const std::string& Body() const = 0;
};

}  // namespace Engine::Web
