#include "platform/device/ChildProcesses.h"

#include <sys/wait.h>

#include <cerrno>

namespace Engine {

void ChildProcesses::ReapFinished() {
    std::erase_if(_running, [](pid_t pid) {
        int status = 0;
        const pid_t reaped = waitpid(pid, &status, WNOHANG);
        // ECHILD: someone else collected it, or SIGCHLD is ignored and the system did.
        return reaped == pid || (reaped < 0 && errno == ECHILD);
    });
}

ChildProcesses& ChildProcesses::Shared() {
    static ChildProcesses shared;
    return shared;
}

}  // namespace Engine
