/*
 * Finds the files SQLite left beside a database that this process cannot write, and gives them the
 * database's own permissions. The repair walks the list that the search returns, so both agree on
 * what counts as read-only.
 */
#include "platform/prefs/SideFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace Engine {
namespace {

// Asked as the effective user, the one the file system checks on opening.
bool MayWrite(const std::filesystem::path& file) {
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

std::filesystem::path SideFile(const std::filesystem::path& file, std::string_view suffix) {
    return std::filesystem::path(file.native() + std::string(suffix));
}

std::vector<std::filesystem::path> ReadOnlySideFiles(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> readOnly;
    for (const std::string_view suffix : SideFileSuffixes) {
        const std::filesystem::path side = SideFile(file, suffix);
        struct stat status {};
        // lstat does not follow links, so a symbolic link under a side file's name fails the
        // regular-file test and is left out.
        if (::lstat(side.c_str(), &status) == 0 && S_ISREG(status.st_mode) && !MayWrite(side)) {
            readOnly.push_back(side);
        }
    }
    return readOnly;
}

std::vector<std::filesystem::path> MakeSideFilesWritable(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> changed;
    struct stat database {};
    if (::stat(file.c_str(), &database) != 0 || !MayWrite(file)) {
        return changed;
    }
    for (const std::filesystem::path& side : ReadOnlySideFiles(file)) {
        // Only the permission bits are passed on: a database of mode 0100644 gives 0644. Those
        // bits may still shut this process out, so access is asked again before the file counts as
        // changed.
        if (::chmod(side.c_str(), database.st_mode & 0777) == 0 && MayWrite(side)) {
            changed.push_back(side);
        }
    }
    return changed;
}

}  // namespace Engine
