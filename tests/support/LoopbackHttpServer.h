#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Testing {

// A request as it arrived, header lines in the order they were sent.
struct ReceivedRequest {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the first header of that name (any case); empty when there is none.
    std::string Header(std::string_view name) const;
    // Where the first header of that name stands among the headers; -1 when there is none.
    int HeaderIndex(std::string_view name) const;
};

struct CannedAnswer {
    static constexpr std::size_t WholeBody = static_cast<std::size_t>(-1);

    int status = 200;
    std::string body;
    // false: the server reads the request and never answers, holding the connection open.
    bool answer = true;
    // Header lines besides Content-Type and Content-Length, such as a redirect's Location.
    std::vector<std::pair<std::string, std::string>> headers{};
    // Positive: the head goes at once and then the body one byte at a time, each byte this long
    // after the one before, as a server would that streams an answer while it makes it.
    std::chrono::milliseconds bodyByteGap{0};
    // How much of the body goes out before the server stops sending and holds the connection
    // open; Content-Length still announces the whole body.
    std::size_t bodyBytesBeforeStall = WholeBody;
    // true: the body goes out alone, with no status line or headers before it, as a server of
    // some other protocol would answer.
    bool bare = false;
};

// An HTTP/1.1 server on 127.0.0.1 at a port of the system's choosing, for tests and benchmarks
// of the web requests: it records every request and answers each with what `respond` says. It
// runs on a thread of its own, handles many connections at once (keep-alive included) and stops
// when it goes. `respond` is called on the server's thread.
class LoopbackHttpServer {
public:
    using Responder = std::function<CannedAnswer(const ReceivedRequest&)>;

    explicit LoopbackHttpServer(Responder respond);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t Port() const { return _port; }
    // "http://127.0.0.1:PORT" followed by `path`.
    std::string Url(std::string_view path) const;
    std::vector<ReceivedRequest> Received() const;
    std::size_t ReceivedCount() const;
    // Connections the clients have closed or dropped so far.
    std::size_t ClosedByClientCount() const { return _closedByClient; }

    // A loopback port that nothing listens on (bound once, then released).
    static std::uint16_t ClosedPort();

private:
    struct Connection;
    void Serve();
    // Reads what came in on `connection`, answers every complete request in it; false when the
    // connection is over.
    bool Advance(Connection& connection);
    // Answers the complete requests that have come in on `connection`, until one is held or its
    // body is still being paced out.
    void AnswerPending(Connection& connection);
    // Sends the paced bytes that are due; false when the connection is over.
    bool SendDue(Connection& connection, std::chrono::steady_clock::time_point now);

    Responder _respond;
    int _listener = -1;
    int _wakePipe[2] = {-1, -1};
    std::uint16_t _port = 0;
    mutable std::mutex _mutex;
    std::vector<ReceivedRequest> _received;
    std::atomic<std::size_t> _closedByClient{0};
    std::thread _thread;
};

}  // namespace Testing
