/*
 * Runs fc-match as a child process, with its standard output on a pipe, and takes what it prints
 * as the path of the font.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "platform/backends/sdl/HostLibraries.h"

extern char** environ;

namespace Engine::Sdl {

// Read from fc-match's output; started without a shell.
std::optional<std::filesystem::path> AskFontconfig(const char* pattern) {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    std::string program = "fc-match";
    std::string format = "--format=%{file}";
    std::string query = pattern;
    std::vector<char*> arguments{program.data(), format.data(), query.data(), nullptr};
    pid_t child = -1;
    const int spawned =
        posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the reading starts: while it is open,
    // read never reports the end and the loop waits forever.
    close(pipeEnds[1]);
    std::string output;
    if (spawned == 0) {
        std::array<char, 512> buffer{};
        ssize_t got = 0;
        while ((got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0) {
            output.append(buffer.data(), static_cast<std::size_t>(got));
        }
        int status = 0;
        // Waiting comes after the pipe is drained, since a child blocked on a full pipe would not
        // exit; it also keeps a zombie from staying behind.
        waitpid(child, &status, 0);
    }
    close(pipeEnds[0]);
    // Still empty when the program could not be started, too.
    if (output.empty()) {
        return std::nullopt;
    }
    return std::filesystem::path(output);
}

}  // namespace Engine::Sdl
