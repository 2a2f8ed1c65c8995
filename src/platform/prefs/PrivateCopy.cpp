/*
 * Copies a preference file and any journals beside it into a new temporary folder that the
 * returned object owns. SQLite can then replay a journal there without touching the originals. The
 * folder lives as long as the object, so a connection to the copy should be closed first.
 */
#include "platform/prefs/PrivateCopy.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/prefs/SideFiles.h"

namespace Engine {

std::optional<PrivateCopy> PrivateCopy::Make(const std::filesystem::path& file,
                                             std::string& error) {
    std::error_code failure;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(failure);
    if (failure) {
        error = "no temporary folder: " + failure.message();
        return std::nullopt;
    }
    std::string pattern = (temporary / "boxing-prefs-copy-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern names the real folder afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "no temporary folder: " + std::string(std::strerror(errno));
        return std::nullopt;
    }
    // From here on the folder goes with the copy, whatever happens next.
    std::optional<PrivateCopy> copy(PrivateCopy(pattern, std::filesystem::path(pattern) / "copy"));
    // Each copied as the owner's to write, whatever the original's permissions: a rollback
    // journal is played back into the copy before it is read.
    const auto copyWritable = [&](const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
        std::filesystem::copy_file(from, to, failure);
        if (!failure) {
            std::filesystem::permissions(
                to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                failure);
        }
    };
    copyWritable(file, copy->_file);
    // SQLite finds a journal by the database's name, so each one is copied under a name built from
    // the copy's. The log's index file is left out since SQLite can rebuild it from the log.
    for (const std::string_view journal : {"-wal", "-journal"}) {
        const std::filesystem::path side = SideFile(file, journal);
        // Testing failure first keeps an earlier error from being overwritten by exists; a missing
        // journal is no error.
        if (!failure && std::filesystem::exists(side, failure)) {
            copyWritable(side, SideFile(copy->_file, journal));
        }
    }
    if (failure) {
        error = "cannot be copied: " + failure.message();
        return std::nullopt;
    }
    return copy;
}

PrivateCopy::PrivateCopy(std::filesystem::path folder, std::filesystem::path file)
    : _folder(std::move(folder)), _file(std::move(file)) {}

// The source's folder must end up empty, or its destructor would delete the folder now owned here,
// as when Make moves its temporary into the optional.
PrivateCopy::PrivateCopy(PrivateCopy&& other) noexcept
    : _folder(std::exchange(other._folder, {})), _file(std::move(other._file)) {}

PrivateCopy::~PrivateCopy() {
    if (!_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
}

}  // namespace Engine
