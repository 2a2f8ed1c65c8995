#include "platform/prefs/PrivateCopy.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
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
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "no temporary folder: " + std::string(std::strerror(errno));
        return std::nullopt;
    }
    // From here on the folder goes with the copy, whatever happens next.
    std::optional<PrivateCopy> copy(PrivateCopy(pattern, std::filesystem::path(pattern) / "copy"));
    std::filesystem::copy_file(file, copy->_file, failure);
    const std::filesystem::path log = SideFile(file, "-wal");
    if (!failure && std::filesystem::exists(log, failure)) {
        std::filesystem::copy_file(log, SideFile(copy->_file, "-wal"), failure);
    }
    if (failure) {
        error = "cannot be copied: " + failure.message();
        return std::nullopt;
    }
    return copy;
}

PrivateCopy::PrivateCopy(std::filesystem::path folder, std::filesystem::path file)
    : _folder(std::move(folder)), _file(std::move(file)) {}

PrivateCopy::PrivateCopy(PrivateCopy&& other) noexcept
    : _folder(std::exchange(other._folder, {})), _file(std::move(other._file)) {}

PrivateCopy::~PrivateCopy() {
    if (!_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
}

}  // namespace Engine
