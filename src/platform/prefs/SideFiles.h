#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Engine {

// The files SQLite keeps beside a database, named by a suffix on the database's own name: the
// write-ahead log, the rollback journal and the shared-memory index of the log.
inline constexpr std::array<std::string_view, 3> SideFileSuffixes = {"-wal", "-journal", "-shm"};

std::filesystem::path SideFile(const std::filesystem::path& file, std::string_view suffix);

// The side files of `file` that exist but that this process may not write. SQLite makes them with
// the permissions of the database, so a reader of a write-protected file leaves read-only ones,
// and a writer that later finds them cannot save.
std::vector<std::filesystem::path> ReadOnlySideFiles(const std::filesystem::path& file);

// Gives such side files the permissions of `file` again, where `file` may be written and this
// process owns them; what they hold is kept. Returns the ones it changed.
std::vector<std::filesystem::path> MakeSideFilesWritable(const std::filesystem::path& file);

}  // namespace Engine
