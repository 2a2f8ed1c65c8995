#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace Testing {

// A TLS server on 127.0.0.1 whose certificate for 127.0.0.1 is made up on the spot and signed by
// itself, so no client that checks certificates trusts it. A client that goes through with the
// handshake anyway gets "HTTP/1.1 200 OK" and "ok". One connection at a time; it stops when it
// goes.
class LoopbackTlsServer {
public:
    LoopbackTlsServer();
    ~LoopbackTlsServer();
    LoopbackTlsServer(const LoopbackTlsServer&) = delete;
    LoopbackTlsServer& operator=(const LoopbackTlsServer&) = delete;

    std::uint16_t Port() const { return _port; }
    // Handshakes that the client broke off, and those that it completed.
    std::size_t RefusedCount() const { return _refused; }
    std::size_t AcceptedCount() const { return _accepted; }

private:
    struct Credentials;
    void Serve();

    std::unique_ptr<Credentials> _credentials;
    int _listener = -1;
    int _wakePipe[2] = {-1, -1};
    std::uint16_t _port = 0;
    std::atomic<std::size_t> _refused{0};
    std::atomic<std::size_t> _accepted{0};
    std::thread _thread;
};

}  // namespace Testing
