#include "platform/device/StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace Engine::StopSignals {
namespace {

constexpr int Caught[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t received = 0;

void Note(int signal) {
    if (received != 0) {
        // Asked twice: the cleanup is taking too long for whoever asks.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    received = signal;
}

}  // namespace

void Catch() {
    for (const int signal : Caught) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction noting {};
        noting.sa_handler = &Note;
        sigemptyset(&noting.sa_mask);
        // Reads and writes go on where they were: the loop looks at the note between frames.
        noting.sa_flags = SA_RESTART;
        ::sigaction(signal, &noting, nullptr);
    }
}

int Received() {
    return received;
}

void EndAs(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // A signal whose default is not to end the process has none to give.
    std::_Exit(128 + signal);
}

}  // namespace Engine::StopSignals
