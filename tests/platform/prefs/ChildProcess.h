#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>
#include <functional>
#include <string>

namespace Engine::Testing {

// The user and group ids of "nobody" on Debian.
inline constexpr uid_t NobodyUser = 65534;
inline constexpr gid_t NobodyGroup = 65534;

// Runs `body` in a child process and gives back what it returned, or why it could not run. A body
// still running after `timeoutSeconds` is ended, so that a call that would wait for ever fails the
// test instead of hanging it.
inline std::string InChildProcess(const std::function<std::string()>& body,
                                  unsigned timeoutSeconds = 10) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "no pipe to the child";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return "no child process";
    }
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(timeoutSeconds);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& error) {
            report = std::string("threw: ") + error.what();
        }
        const char* data = report.data();
        std::size_t left = report.size();
        while (left > 0) {
            const ssize_t written = ::write(channel[1], data, left);
            if (written <= 0) {
                break;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        // No destructors, no exit handlers: they belong to the parent's test run.
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        return "the child did not finish within " + std::to_string(timeoutSeconds) +
               " s: " + report;
    }
    if (!WIFEXITED(status)) {
        return "the child died: " + report;
    }
    return report;
}

// Runs `body` in a child process to which file permissions apply as they do to a player: run as
// root, the child drops to the user nobody first, since root may read and write whatever the
// permissions say.
inline std::string InUnprivilegedProcess(const std::function<std::string()>& body) {
    return InChildProcess([&]() -> std::string {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(NobodyGroup) != 0 ||
                                 ::setuid(NobodyUser) != 0)) {
            return "cannot become nobody";
        }
        return body();
    });
}

}  // namespace Engine::Testing
