#pragma once

#include <cstdint>
#include <vector>

namespace Testing {

// A loopback port whose listener never accepts and whose queue of waiting connections is full,
// so that the kernel drops a new client's handshake and the client's connection is never made:
// what a server looks like that is too busy or too far away to answer.
class FullBacklogPort {
public:
    FullBacklogPort();
    ~FullBacklogPort();
    FullBacklogPort(const FullBacklogPort&) = delete;
    FullBacklogPort& operator=(const FullBacklogPort&) = delete;

    std::uint16_t Port() const { return _port; }

private:
    int _listener = -1;
    // The connections that fill the queue.
    std::vector<int> _fillers;
    std::uint16_t _port = 0;
};

}  // namespace Testing
