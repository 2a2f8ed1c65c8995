/*
 * Renames an unusable file to a free, time-stamped name beside it, then moves its SQLite journals
 * to match and deletes the shared-memory index. The first step that fails ends the work and leaves
 * its reason in the error code.
 */
#include "platform/prefs/DamagedFile.h"

#include <array>
#include <ctime>
#include <string>

#include "platform/prefs/SideFiles.h"

namespace Engine {
namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
    return std::string(text.data(), length);
}

std::optional<std::filesystem::path> FreeName(const std::filesystem::path& file,
                                              std::error_code& error) {
    const std::string stem = ".damaged-" + UtcStamp();
    // The stamp is only exact to the second, so a second file set aside within it gets "-2", and
    // so on up to "-999".
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::filesystem::path candidate =
            SideFile(file, attempt == 1 ? stem : stem + "-" + std::to_string(attempt));
        const bool taken = std::filesystem::exists(candidate, error);
        // A name that cannot be checked is not taken as free, since rename would replace a file
        // already there.
        if (error) {
            return std::nullopt;
        }
        if (!taken) {
            return candidate;
        }
    }
    // The last check succeeded and left no error, so one is set here for the caller to report.
    error = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file,
                                                         std::error_code& error) {
    error.clear();
    std::optional<std::filesystem::path> aside = FreeName(file, error);
    if (!aside) {
        return std::nullopt;
    }
    std::filesystem::rename(file, *aside, error);
    if (error) {
        return std::nullopt;
    }
    for (const char* journal : {"-wal", "-journal"}) {
        const std::filesystem::path companion = SideFile(file, journal);
        // A missing journal is no failure: exists then returns false with the error clear.
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, SideFile(*aside, journal), error);
        }
        if (error) {
            return std::nullopt;
        }
    }
    // The shared-memory index only describes the journal that just moved; SQLite rebuilds it.
    std::filesystem::remove(SideFile(file, "-shm"), error);
    if (error) {
        return std::nullopt;
    }
    return aside;
}

}  // namespace Engine
