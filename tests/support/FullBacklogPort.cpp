#include "support/FullBacklogPort.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace Testing {
namespace {

// How long a connection may take on loopback before it counts as never made.
constexpr int PendingMs = 50;
// The kernel queues a few connections beyond the backlog asked for; more than this is a surprise.
constexpr int MostFillers = 16;

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Starts a connection to `port` and says whether it was made within PendingMs; either way the
// socket is kept in `socket`.
bool ConnectsAtOnce(std::uint16_t port, int& socketOut) {
    socketOut = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketOut < 0) {
        throw std::system_error(errno, std::generic_category(), "socket");
    }
    const sockaddr_in address = Loopback(port);
    if (connect(socketOut, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        return true;
    }
    if (errno != EINPROGRESS) {
        throw std::system_error(errno, std::generic_category(), "connect to the full port");
    }
    pollfd watched{socketOut, POLLOUT, 0};
    return poll(&watched, 1, PendingMs) == 1;
}

}  // namespace

FullBacklogPort::FullBacklogPort() {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    sockaddr_in bound{};
    if (_listener < 0 ||
        bind(_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 0) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        throw std::system_error(errno, std::generic_category(), "listen on 127.0.0.1");
    }
    _port = ntohs(bound.sin_port);
    for (int i = 0; i < MostFillers; ++i) {
        int filler = -1;
        const bool made = ConnectsAtOnce(_port, filler);
        if (!made) {
            // The queue is full: this one, like the client's, waits for ever. It goes, so that
            // it takes no place that the client's might have.
            close(filler);
            return;
        }
        _fillers.push_back(filler);
    }
    throw std::runtime_error("the loopback listener's queue never filled");
}

FullBacklogPort::~FullBacklogPort() {
    for (const int filler : _fillers) {
        close(filler);
    }
    close(_listener);
}

}  // namespace Testing
