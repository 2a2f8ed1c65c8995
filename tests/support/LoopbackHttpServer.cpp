/*
 * Serves scripted HTTP answers to tests from one thread that polls a wake pipe, the listener and
 * the open connections. Bytes that arrive collect in a connection's pending text; whole requests
 * are cut from it, passed to the responder, recorded and answered in turn. An answer may go out at
 * once, trickle out byte by byte on the poll timeout, stop partway or never come. The record is
 * shared with the test's threads under a mutex, while the connections belong to the server thread
 * alone.
 */
#include "support/LoopbackHttpServer.h"

#include "support/LoopbackSocket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace Testing {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    // The sizes must be compared first, since this form of std::equal would read past the end of a
    // shorter b. The casts keep tolower defined for characters with negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

[[noreturn]] void Fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        // One send may take only part of the bytes, so the loop goes on with the rest.
        // MSG_NOSIGNAL turns a vanished client into an error return; SIGPIPE would by default end
        // the whole test process.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string StatusLine(int status) {
    // The reason phrase depends only on the range: 302 gives "302 OK" and 404 gives "404 Error".
    return "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") + "\r\n";
}

// How long the server may sleep: until the first paced byte is due, or until something comes.
template <typename Connections>
int PollTimeout(const Connections& connections) {
    std::optional<std::chrono::steady_clock::time_point> due;
    for (const auto& connection : connections) {
        if (!connection->paced.empty() && (!due || connection->nextByte < *due)) {
            due = connection->nextByte;
        }
    }
    if (!due) {
        // With nothing paced, poll waits without limit; the wake pipe still ends the wait.
        return -1;
    }
    // Rounded up, so that 0.4 ms left waits 1 ms; rounded down it would be 0, and the loop would
    // spin until the byte was due.
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
    // An overdue byte gives a negative wait, which poll would take as no limit at all.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
}

}  // namespace

std::string ReceivedRequest::Header(std::string_view name) const {
    const int index = HeaderIndex(name);
    return index < 0 ? std::string() : headers[static_cast<std::size_t>(index)].second;
}

int ReceivedRequest::HeaderIndex(std::string_view name) const {
    for (std::size_t i = 0; i < headers.size(); ++i) {
        if (SameName(headers[i].first, name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct LoopbackHttpServer::Connection {
    int socket = -1;
    // Bytes received but not yet cut into requests: perhaps part of one, perhaps several in a row.
    std::string pending;
    // A request that was not answered: the rest of the connection is only drained.
    bool holding = false;
    // "100 Continue" has been sent for the request whose body is still coming.
    bool continued = false;
    // A body being paced out: what is left of it, when its next byte is due and how far apart
    // they go, and whether the connection holds once it is out. Later requests wait for it.
    std::string paced;
    std::chrono::steady_clock::time_point nextByte;
    std::chrono::milliseconds byteGap{0};
    bool holdAfterPaced = false;
};

LoopbackHttpServer::LoopbackHttpServer(Responder respond) : _respond(std::move(respond)) {
    _listener = ListenOnLoopback(128, _port);
    if (pipe2(_wakePipe, O_CLOEXEC) != 0) {
        // The destructor does not run when the constructor throws, so the listener is closed by
        // hand.
        close(_listener);
        Fail("pipe");
    }
    // Started last, because Serve uses the listener and the pipe from its first round.
    _thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    const char stop = 's';
    [[maybe_unused]] const ssize_t written = write(_wakePipe[1], &stop, 1);
    // The join comes before the closes, since Serve may still be using these descriptors.
    _thread.join();
    close(_wakePipe[0]);
    close(_wakePipe[1]);
    close(_listener);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

std::vector<ReceivedRequest> LoopbackHttpServer::Received() const {
    const std::lock_guard lock(_mutex);
    return _received;
}

std::size_t LoopbackHttpServer::ReceivedCount() const {
    const std::lock_guard lock(_mutex);
    return _received.size();
}

std::uint16_t LoopbackHttpServer::ClosedPort() {
    std::uint16_t port = 0;
    close(ListenOnLoopback(1, port));
    return port;
}

void LoopbackHttpServer::Serve() {
    std::vector<std::unique_ptr<Connection>> connections;
    for (;;) {
        // Rebuilt each round: slots 0 and 1 are fixed, and connection k sits in slot k + 2.
        std::vector<pollfd> watched{{_wakePipe[0], POLLIN, 0}, {_listener, POLLIN, 0}};
        for (const auto& connection : connections) {
            watched.push_back({connection->socket, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), PollTimeout(connections)) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (watched[0].revents != 0) {
            break;
        }
        if (watched[1].revents & POLLIN) {
            const int accepted = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0) {
                auto connection = std::make_unique<Connection>();
                connection->socket = accepted;
                connections.push_back(std::move(connection));
            }
        }
        const auto now = std::chrono::steady_clock::now();
        // Bounded by the watched slots, not by the connections: one accepted just above has no
        // slot yet. With two old connections and a new third, i runs over 2 and 3, and the new one
        // waits for the next round.
        for (std::size_t i = 2; i < watched.size(); ++i) {
            Connection& connection = *connections[i - 2];
            // SendDue also runs when nothing arrived, as poll may have timed out just for a paced
            // byte. After a failed Advance it is skipped.
            if ((watched[i].revents != 0 && !Advance(connection)) || !SendDue(connection, now)) {
                close(connection.socket);
                connection.socket = -1;
                ++_closedByClient;
            }
        }
        // Removed only after the loop, so that i - 2 keeps matching slots to connections while it
        // runs.
        std::erase_if(connections, [](const auto& connection) { return connection->socket < 0; });
    }
    for (const auto& connection : connections) {
        close(connection->socket);
    }
}

bool LoopbackHttpServer::Advance(Connection& connection) {
    char buffer[16384];
    const ssize_t count = recv(connection.socket, buffer, sizeof buffer, 0);
    // Zero is the client's orderly close and a negative count an error; both end the connection.
    if (count <= 0) {
        return false;
    }
    // A held connection is still read, so that the client's close is noticed, but its bytes are
    // dropped.
    if (connection.holding) {
        return true;
    }
    connection.pending.append(buffer, static_cast<std::size_t>(count));
    AnswerPending(connection);
    return true;
}

bool LoopbackHttpServer::SendDue(Connection& connection,
                                 std::chrono::steady_clock::time_point now) {
    if (connection.paced.empty() || now < connection.nextByte) {
        return true;
    }
    if (send(connection.socket, connection.paced.data(), 1, MSG_NOSIGNAL) != 1) {
        return false;
    }
    connection.paced.erase(0, 1);
    // Counted from now rather than from the missed due time, so a late round does not bring a
    // burst of bytes.
    connection.nextByte = now + connection.byteGap;
    if (connection.paced.empty()) {
        connection.holding = connection.holdAfterPaced;
        if (!connection.holding) {
            // Requests that arrived during the pacing already sit in pending, and no new input
            // need come to wake them, so they are answered here.
            AnswerPending(connection);
        }
    }
    return true;
}

void LoopbackHttpServer::AnswerPending(Connection& connection) {
    while (!connection.holding && connection.paced.empty()) {
        // Until the blank line has arrived nothing is consumed, and the next bytes cause a fresh
        // search from the start.
        const std::size_t headEnd = connection.pending.find("\r\n\r\n");
        if (headEnd == std::string::npos) {
            return;
        }
        ReceivedRequest request;
        std::size_t lineStart = 0;
        std::size_t contentLength = 0;
        bool firstLine = true;
        while (lineStart < headEnd) {
            std::size_t lineEnd = connection.pending.find("\r\n", lineStart);
            const std::string line = connection.pending.substr(lineStart, lineEnd - lineStart);
            lineStart = lineEnd + 2;
            if (firstLine) {
                firstLine = false;
                const std::size_t space = line.find(' ');
                const std::size_t secondSpace = line.find(' ', space + 1);
                request.method = line.substr(0, space);
                // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2
                // characters from 4, "/a".
                request.target = line.substr(space + 1, secondSpace - space - 1);
                continue;
            }
            const std::size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
            // For a value of spaces alone the search gives npos, and the erase empties it.
            value.erase(0, value.find_first_not_of(' '));
            if (SameName(name, "Content-Length")) {
                contentLength = std::stoul(value);
            }
            request.headers.emplace_back(std::move(name), std::move(value));
        }
        const std::size_t bodyStart = headEnd + 4;
        if (connection.pending.size() < bodyStart + contentLength) {
            // Such a client may hold its body back until told to go on. The flag keeps the interim
            // answer from being sent again each time another piece of the body arrives and the
            // head is parsed anew.
            if (!connection.continued && SameName(request.Header("Expect"), "100-continue")) {
                SendAll(connection.socket, "HTTP/1.1 100 Continue\r\n\r\n");
                connection.continued = true;
            }
            return;
        }
        request.body = connection.pending.substr(bodyStart, contentLength);
        connection.pending.erase(0, bodyStart + contentLength);
        connection.continued = false;

        // Called without the lock, so a responder may itself call Received(). The request is
        // recorded before any answer goes out, so a client that has its answer will find its
        // request there.
        const CannedAnswer answer = _respond(request);
        {
            const std::lock_guard lock(_mutex);
            _received.push_back(std::move(request));
        }
        if (!answer.answer) {
            connection.holding = true;
            return;
        }
        std::string head;
        if (!answer.bare) {
            head = StatusLine(answer.status) + "Content-Type: text/plain\r\n" +
                   "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
            for (const auto& [name, value] : answer.headers) {
                head += name + ": " + value + "\r\n";
            }
            head += "\r\n";
        }
        // With body "hello" and a stall after 2 bytes, "he" is sent under Content-Length 5 and the
        // connection then holds. WholeBody is larger than any body, so substr takes everything and
        // nothing stalls.
        const std::string body = answer.body.substr(0, answer.bodyBytesBeforeStall);
        const bool stalls = body.size() < answer.body.size();
        if (answer.bodyByteGap.count() > 0 && !body.empty()) {
            SendAll(connection.socket, head);
            connection.paced = body;
            connection.byteGap = answer.bodyByteGap;
            // The first body byte also waits one gap after the head.
            connection.nextByte = std::chrono::steady_clock::now() + answer.bodyByteGap;
            connection.holdAfterPaced = stalls;
            return;
        }
        SendAll(connection.socket, head + body);
        connection.holding = stalls;
    }
}

}  // namespace Testing
