#pragma once

#include <netinet/in.h>

#include <cstdint>

namespace Testing {

// 127.0.0.1 at `port`, for bind and connect.
sockaddr_in LoopbackAddress(std::uint16_t port);

// A TCP socket listening on 127.0.0.1 at a port of the system's choosing, which goes to `port`,
// with room for `backlog` connections not yet accepted. Throws std::system_error.
int ListenOnLoopback(int backlog, std::uint16_t& port);

}  // namespace Testing
