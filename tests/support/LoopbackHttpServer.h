#pragma once

#include <atomic>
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
    int status = 200;
    std::string body;
    // false: the server reads the request and never answers, holding the connection open.
    bool answer = true;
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
