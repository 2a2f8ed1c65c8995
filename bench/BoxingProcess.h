#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

// The built `boxing` executable started as a child with the given arguments, its output thrown
// away, for the benchmarks that time the game as a user starts it.
class BoxingProcess {
public:
    explicit BoxingProcess(std::vector<std::string> arguments)
        : _program(std::string(BOXING_BINARY_DIR) + "/src/app/boxing") {
        _arguments.push_back(_program);
        _arguments.insert(_arguments.end(), arguments.begin(), arguments.end());
        for (std::string& argument : _arguments) {
            _argv.push_back(argument.data());
        }
        _argv.push_back(nullptr);
        posix_spawn_file_actions_init(&_actions);
        posix_spawn_file_actions_addopen(&_actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&_actions, 2, "/dev/null", O_WRONLY, 0);
    }
    ~BoxingProcess() { posix_spawn_file_actions_destroy(&_actions); }
    BoxingProcess(const BoxingProcess&) = delete;
    BoxingProcess& operator=(const BoxingProcess&) = delete;

    // The child's id, or -1 when it could not be started.
    pid_t Start() const {
        pid_t child = -1;
        if (posix_spawn(&child, _program.c_str(), &_actions, nullptr, _argv.data(), environ) != 0) {
            return -1;
        }
        return child;
    }

    // Whether the child exited with 0.
    static bool Succeeded(pid_t child) {
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    std::string _program;
    std::vector<std::string> _arguments;
    std::vector<char*> _argv;
    posix_spawn_file_actions_t _actions{};
};
