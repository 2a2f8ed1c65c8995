#include "platform/core/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/FileWrite.h"
#include "platform/core/QuotedText.h"

namespace Engine {
namespace {

std::filesystem::path Previous(const std::filesystem::path& file) {
    return std::filesystem::path(file.native() + std::string(LogFile::PreviousSuffix));
}

}  // namespace

LogFile::LogFile(std::filesystem::path file, GivenUp givenUp, std::uintmax_t sizeLimit)
    : _file(std::move(file)), _givenUp(std::move(givenUp)), _sizeLimit(sizeLimit) {
    std::error_code error;
    if (_file.has_parent_path()) {
        std::filesystem::create_directories(_file.parent_path(), error);
    }
    if (error) {
        GiveUp("cannot be made, as its folder cannot be (" + error.message() + ")", 0);
        return;
    }
    struct stat existing {};
    if (::lstat(_file.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        static_cast<std::uintmax_t>(existing.st_size) >= _sizeLimit && !Rotate()) {
        return;
    }
    Open();
}

LogFile::~LogFile() {
    if (_descriptor >= 0) {
        ::close(_descriptor);
    }
}

void LogFile::Open() {
    // O_NOFOLLOW refuses a link in the file's place; O_NONBLOCK keeps a pipe without a reader
    // from holding the game at the open. What is opened is checked on the descriptor itself, so
    // nothing can be swapped in between a check and the open.
    const int descriptor = ::open(
        _file.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        if (errno == ELOOP) {
            GiveUp("is a symbolic link, which is not followed", 0);
        } else if (errno == ENXIO) {
            GiveUp("is not a regular file, which is not written to", 0);
        } else {
            GiveUp("cannot be opened", errno);
        }
        return;
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0) {
        const int error = errno;
        ::close(descriptor);
        GiveUp("cannot be opened", error);
        return;
    }
    if (!S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        GiveUp("is not a regular file, which is not written to", 0);
        return;
    }
    if (opened.st_nlink > 1) {
        // Another name for the same bytes may be any file of the player's: appending to it would
        // change that file.
        ::close(descriptor);
        GiveUp("has other names (hard links), so it is not written to", 0);
        return;
    }
    _descriptor = descriptor;
    _size = static_cast<std::uintmax_t>(opened.st_size);
}

bool LogFile::Rotate() {
    if (_descriptor >= 0) {
        ::close(_descriptor);
        _descriptor = -1;
    }
    // A rename replaces a link at the previous file's name itself, never what it points to.
    if (::rename(_file.c_str(), Previous(_file).c_str()) != 0) {
        GiveUp("cannot be moved to " + QuotedPath(Previous(_file)), errno);
        return false;
    }
    return true;
}

bool LogFile::Append(std::string_view line) {
    if (_descriptor < 0) {
        return false;
    }
    // The limit may be beyond what a 32-bit size holds; the line never is.
    const std::uintmax_t kept =
        std::min<std::uintmax_t>(line.size(), _sizeLimit > 0 ? _sizeLimit - 1 : 0);
    std::string text(line.substr(0, static_cast<std::size_t>(kept)));
    text += '\n';
    if (_size > 0 && _size + text.size() > _sizeLimit) {
        if (!Rotate()) {
            return false;
        }
        Open();
        if (_descriptor < 0) {
            return false;
        }
    }
    if (const int error = WriteAll(_descriptor, text); error != 0) {
        // Whatever part went in is taken back, so the file ends on a whole line.
        static_cast<void>(::ftruncate(_descriptor, static_cast<off_t>(_size)));
        GiveUp("could not be written", error);
        return false;
    }
    _size += text.size();
    return true;
}

void LogFile::GiveUp(const std::string& what, int error) {
    if (_descriptor >= 0) {
        ::close(_descriptor);
        _descriptor = -1;
    }
    if (_givenUpOnce) {
        return;
    }
    _givenUpOnce = true;
    if (_givenUp) {
        std::string reason = "Log file " + QuotedPath(_file) + " " + what;
        if (error != 0) {
            reason += std::string(" (") + std::strerror(error) + ")";
        }
        _givenUp(reason + "; the log is not kept from here on");
    }
}

}  // namespace Engine
