/*
 * Starts a program as a child process, reads its output line by line and reports how it ended. The
 * constructor prepares arguments, environment and pipes, then forks and execs; ReadLine and
 * WaitForEnd both draw on ReadSome, which moves whatever the pipes hold into two buffers. The
 * ending is stored once the child has been reaped, and from then on the destructor no longer kills
 * or waits.
 */
#include "support/SpawnedProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Testing {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& change : changes) {
            // Whole names are compared: a change "TZ=UTC" drops an inherited "TZ=..." but keeps
            // "TZDIR=...".
            replaced = replaced || change.substr(0, change.find('=')) == name;
        }
        if (!replaced) {
            result.push_back(text);
        }
    }
    result.insert(result.end(), changes.begin(), changes.end());
    return result;
}

// The pointers lead into the given strings, which must outlive them and stay unchanged. The
// closing null marks the end of the list for execve.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

std::string Ending(int status) {
    // waitpid is called without asking for stopped children, so a status is either a signal, such
    // as "signal 9", or an exit, such as "exit 0".
    if (WIFSIGNALED(status)) {
        return "signal " + std::to_string(WTERMSIG(status));
    }
    return "exit " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

SpawnedProgram::SpawnedProgram(const Settings& settings) {
    // All the lists are built before the fork: in a child forked from a threaded process,
    // allocating memory could wait for ever on a lock another thread held.
    std::vector<std::string> arguments = settings.arguments;
    std::vector<std::string> environment = EnvironmentWith(settings.environment);
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(environment);
    int pipeEnds[2] = {-1, -1};
    int errorEnds[2] = {-1, -1};
    // An output pipe is made only when no output file is named; otherwise _output stays -1 and
    // ReadLine has nothing to read.
    if ((settings.output.empty() && ::pipe2(pipeEnds, O_CLOEXEC) != 0) ||
        ::pipe2(errorEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the program's output");
    }
    const int output =
        settings.output.empty()
            ? pipeEnds[1]
            : ::open(settings.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int errors = errorEnds[1];
    // The child's standard input is at its end from the start, so it cannot wait for the terminal.
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    _pid = ::fork();
    if (_pid == 0) {
        // Only what is safe between fork and exec.
        for (int signal = 1; signal < NSIG; ++signal) {
            ::signal(signal, SIG_DFL);
        }
        sigset_t none;
        // The signal mask survives execve, so signals blocked in the calling thread would
        // otherwise stay blocked in the program.
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (settings.fileSizeLimit) {
            const rlimit limit{*settings.fileSizeLimit, *settings.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::dup2(input, 0);
        ::dup2(output, 1);
        ::dup2(errors, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(output);
    ::close(errors);
    ::close(input);
    _output = pipeEnds[0];
    _errorPipe = errorEnds[0];
    if (_pid < 0) {
        throw std::runtime_error("no child process");
    }
}

SpawnedProgram::~SpawnedProgram() {
    CloseOutput();
    if (_errorPipe >= 0) {
        ::close(_errorPipe);
    }
    // A child not yet reaped is killed and waited for, so no zombie stays behind. Once reaped, its
    // process id may belong to another process and must not be signalled here.
    if (!_ending) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
}

std::optional<std::string> SpawnedProgram::ReadLine(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (true) {
        // Looked for before the clock, so a line already buffered is returned even with a timeout
        // of 0. From "a\nb" the caller gets "a", and "b" stays until its newline comes.
        if (const std::size_t end = _unread.find('\n'); end != std::string::npos) {
            std::string line = _unread.substr(0, end);
            _unread.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The time left is cut to whole milliseconds, so less than one counts as run out.
        if (_output < 0 || left.count() <= 0) {
            return std::nullopt;
        }
        ReadSome(left);
    }
}

void SpawnedProgram::ReadSome(std::chrono::milliseconds timeout) {
    // poll ignores negative descriptors and leaves their revents zero, so a stream already closed
    // needs no special case.
    pollfd ready[2] = {{_output, POLLIN, 0}, {_errorPipe, POLLIN, 0}};
    if (_output < 0 && _errorPipe < 0) {
        // With both pipes closed there is nothing to poll; sleeping keeps WaitForEnd from
        // spinning.
        std::this_thread::sleep_for(timeout);
        return;
    }
    if (::poll(ready, 2, static_cast<int>(timeout.count())) <= 0) {
        return;
    }
    const auto take = [](int& descriptor, std::string& into) {
        char buffer[4096];
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got <= 0) {
            ::close(descriptor);
            // The descriptor is taken by reference, so this marks the member itself as closed:
            // later polls skip it and it is not closed twice.
            descriptor = -1;
            return;
        }
        into.append(buffer, static_cast<std::size_t>(got));
    };
    // Any event counts, not only POLLIN, because a writer's hang-up may arrive as POLLHUP alone
    // and must still lead to the read that finds the end.
    if (ready[0].revents != 0) {
        take(_output, _unread);
    }
    if (ready[1].revents != 0) {
        take(_errorPipe, _errors);
    }
}

void SpawnedProgram::CloseOutput() {
    if (_output >= 0) {
        ::close(_output);
        // Makes a second call harmless, such as the destructor's after an explicit one.
        _output = -1;
    }
}

void SpawnedProgram::Signal(int signal) const {
    ::kill(_pid, signal);
}

std::string SpawnedProgram::WaitForEnd(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    // A stored ending is returned at once, since a reaped child cannot be waited for again.
    while (!_ending) {
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            _ending = Ending(status);
            break;
        }
        // Checked after waitpid, so even a timeout of 0 notices a child that has already ended.
        if (Clock::now() >= deadline) {
            return "still running";
        }
        // The pipes are drained while waiting, or a child with much to say would block on a full
        // one and never end. Standard output is thrown away here, lines not yet read included,
        // while the error text is kept.
        _unread.clear();
        ReadSome(std::chrono::milliseconds(10));
    }
    return *_ending;
}

}  // namespace Testing
