#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// A copy of a database file and its journals (the write-ahead log, the rollback journal) in a
// fresh folder of its own, removed with everything in it when the copy goes. SQLite makes its
// shared-memory index, and sometimes a log, beside whatever file it reads; reading a copy leaves
// nothing beside a file that may not be changed, and still sees what a writer that was killed
// left in the log, or undoes what it left half written by its rollback journal.
class PrivateCopy {
public:
    // Nothing, with the reason in `error`, when no folder can be made or the file not copied.
    static std::optional<PrivateCopy> Make(const std::filesystem::path& file, std::string& error);
    ~PrivateCopy();
    PrivateCopy(PrivateCopy&& other) noexcept;
    PrivateCopy& operator=(PrivateCopy&&) = delete;
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    const std::filesystem::path& File() const { return _file; }

private:
    PrivateCopy(std::filesystem::path folder, std::filesystem::path file);

    std::filesystem::path _folder;
    std::filesystem::path _file;
};

}  // namespace Engine
