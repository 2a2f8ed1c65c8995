#include "support/FullBacklogPort.h"

#include "support/LoopbackSocket.h"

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

// Starts a connection to `port` and says whether it was made within PendingMs; either way the
// socket is kept in `socket`.
bool ConnectsAtOnce(std::uint16_t port, int& socketOut) {
    socketOut = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socketOut < 0) {
        throw std::system_error(errno, std::generic_category(), "socket");
    }
    const sockaddr_in address = LoopbackAddress(port);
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
    _listener = ListenOnLoopback(0, _port);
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
