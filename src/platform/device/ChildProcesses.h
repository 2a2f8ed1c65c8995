#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// Programs the game starts and does not wait for, such as the browser opener. Each is started
// straight from its path and argument list, never through a shell, so no argument can become a
// command. The frame must not stall on them, so they are reaped later: ReapFinished asks, without
// blocking, which have ended and collects them, so that none lingers as a zombie. Only the
// children started here are asked about; other children of the process are left to their owners.
class ChildProcesses {
public:
    struct SpawnResult {
        pid_t pid = -1;
        // The errno value when the program could not be started, else 0.
        int error = 0;
    };

    // Starts `program` (looked up on PATH unless it holds a '/') with the single argument
    // `argument`, inheriting the environment.
    SpawnResult Spawn(const std::string& program, const std::string& argument);

    // Collects every child that has ended since the last call.
    void ReapFinished();
    std::size_t RunningCount() const { return _running.size(); }

    // The children of the whole process; the world's frame loop reaps them once a frame.
    static ChildProcesses& Shared();

private:
    std::vector<pid_t> _running;
};

}  // namespace Engine
