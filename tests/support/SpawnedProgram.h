#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// A program run as a child process the way a shell or a wrapper starts it, so that a test can
// signal it, close the pipe it writes to or limit the size of its files. Whatever this test
// process ignores, the program starts with every signal at its default.
class SpawnedProgram {
public:
    struct Settings {
        // The program's path first.
        std::vector<std::string> arguments;
        // NAME=VALUE, over this process's own environment.
        std::vector<std::string> environment;
        // The largest file it may write, in bytes (RLIMIT_FSIZE).
        std::optional<rlim_t> fileSizeLimit;
        // Where its standard output goes; empty: a pipe, read with ReadLine.
        std::filesystem::path output;
    };

    explicit SpawnedProgram(const Settings& settings);
    // A program still running is killed.
    ~SpawnedProgram();
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    // The next line of its standard output without the newline; nothing once the output has
    // ended or when no line came within `timeout`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Closes this end of its output pipe, as a reader that has read enough does.
    void CloseOutput();
    void Signal(int signal) const;
    // How it ended, waiting at most `timeout` ("exit 0", "signal 15"), or "still running". Its
    // output meanwhile is read and dropped, so that a full pipe does not hold it up.
    std::string WaitForEnd(std::chrono::milliseconds timeout);
    // What it wrote to its standard error so far (a pipe: no file-size limit cuts it).
    const std::string& Errors() const { return _errors; }

private:
    // Reads what is there of its output and its errors, waiting at most `timeout` for some.
    void ReadSome(std::chrono::milliseconds timeout);

    pid_t _pid = -1;
    int _output = -1;
    int _errorPipe = -1;
    std::string _unread;
    std::string _errors;
    std::optional<std::string> _ending;
};

}  // namespace Testing
