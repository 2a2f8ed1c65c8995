#include <spawn.h>

#include <csignal>

#include "platform/device/ChildProcesses.h"

extern char** environ;

namespace Engine {

ChildProcesses::SpawnResult ChildProcesses::Spawn(const std::string& program,
                                                  const std::string& argument) {
    ReapFinished();
    // posix_spawnp takes non-const strings for historical reasons but does not change them.
    std::string name = program;
    std::string value = argument;
    char* arguments[] = {name.data(), value.data(), nullptr};
    // A signal ignored here stays ignored across exec: the program gets the defaults that every
    // program expects, not this one's choice for its own writes (TurnWriteSignalsIntoErrors).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    SpawnResult result;
    result.error =
        posix_spawnp(&result.pid, program.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (result.error != 0) {
        result.pid = -1;
        return result;
    }
    _running.push_back(result.pid);
    return result;
}

}  // namespace Engine
