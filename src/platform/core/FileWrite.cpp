/*
 * Writes text to a file so that a regular file is replaced whole or left as it was.
 * WriteFileAtomically fills a temporary file, syncs it and renames it over the target; a target
 * that is neither a regular file nor a folder is written directly instead. WriteAll moves the
 * bytes on both routes and returns an errno value, which becomes a readable message; an empty
 * string means success.
 */
#include "platform/core/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/QuotedText.h"

namespace Engine {
namespace {

std::string Failure(const std::filesystem::path& file, std::string_view what, int error) {
    return QuotedPath(file) + ": " + std::string(what) + " (" + std::strerror(error) + ")";
}

mode_t CreationMode(FileAccess access) {
    if (access == FileAccess::OwnerOnly) {
        return S_IRUSR | S_IWUSR;
    }
    // What an ordinary creat() would give: the umask has to be read by setting it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0644.
    return static_cast<mode_t>(0666 & ~mask);
}

std::string WriteInPlace(const std::filesystem::path& file, std::string_view contents) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        return Failure(file, "cannot be opened for writing", errno);
    }
    const int written = WriteAll(descriptor, contents);
    const int closed = ::close(descriptor) == 0 ? 0 : errno;
    if (written != 0 || closed != 0) {
        return Failure(file, "could not be written", written != 0 ? written : closed);
    }
    return {};
}

}  // namespace

// Returns 0 or an errno value; `written` tells how far it got even on failure. One write may take
// only part: if 4 of 10 bytes go through, the next call starts at offset 4 with 6 left.
int WriteAll(int descriptor, std::string_view contents, std::size_t& written) {
    written = 0;
    while (written < contents.size()) {
        const ssize_t wrote =
            ::write(descriptor, contents.data() + written, contents.size() - written);
        if (wrote < 0) {
            // A signal came before any byte was written, so the same range is tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (wrote == 0) {
            // No progress and no reason: treat it as the device being full.
            return ENOSPC;
        }
        written += static_cast<std::size_t>(wrote);
    }
    return 0;
}

int WriteAll(int descriptor, std::string_view contents) {
    std::size_t written = 0;
    return WriteAll(descriptor, contents, written);
}

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                FileAccess access) {
    struct stat existing {};
    const bool exists = ::stat(file.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        if (S_ISDIR(existing.st_mode)) {
            return Failure(file, "is a folder", EISDIR);
        }
        return WriteInPlace(file, contents);
    }

    // rename cannot cross file systems, so the temporary file goes in the target's own folder; a
    // bare file name uses the current one.
    const std::filesystem::path folder =
        file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkostemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemp creates with O_EXCL: a name someone else already made, link or file, is skipped.
    const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        return Failure(file, "no file can be made beside it", errno);
    }
    const std::filesystem::path temporary(name.data());
    auto abandon = [&](std::string_view what, int error) {
        ::unlink(temporary.c_str());
        return Failure(file, what, error);
    };
    // A file that is replaced keeps who may read it.
    const mode_t mode =
        exists ? static_cast<mode_t>(existing.st_mode & 07777) : CreationMode(access);
    if (::fchmod(descriptor, mode) != 0) {
        // close may overwrite errno, so the cause is kept first.
        const int error = errno;
        ::close(descriptor);
        return abandon("could not be written", error);
    }
    int error = WriteAll(descriptor, contents);
    // Synced before the rename, or a crash could leave the final name on incomplete contents.
    if (error == 0 && ::fsync(descriptor) != 0) {
        error = errno;
    }
    if (::close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        return abandon("could not be written", error);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        return abandon("could not be put in place", errno);
    }
    // The rename is only durable once the folder's entry for it is.
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open the folder is not reported.
    if (directory >= 0) {
        ::fsync(directory);
        ::close(directory);
    }
    return {};
}

}  // namespace Engine
