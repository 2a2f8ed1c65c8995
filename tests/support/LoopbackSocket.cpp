/*
 * Builds loopback addresses and opens listening TCP sockets on them for the test servers. Binding
 * to port 0 lets the kernel choose a free port, which getsockname then reads back for the caller.
 */
#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Testing {

sockaddr_in LoopbackAddress(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int ListenOnLoopback(int backlog, std::uint16_t& port) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    if (listener < 0 ||
        bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, backlog) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        if (listener >= 0) {
            close(listener);
        }
        throw std::system_error(error, std::generic_category(), "listen on 127.0.0.1");
    }
    // The kernel reports the port in network byte order; callers get it in the host's.
    port = ntohs(address.sin_port);
    return listener;
}

}  // namespace Testing
