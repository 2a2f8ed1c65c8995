#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace Engine {

// Moves a file that cannot be used out of the way, so that a fresh one can take its place while
// the old one stays for whoever wants to rescue it: `prefs.db` becomes
// `prefs.db.damaged-20250131-235959` (UTC; `-2`, `-3`... if that name is taken). Never replaces an
// existing file. SQLite's journal files beside it move with it under the matching name, because a
// journal left behind would be replayed into the fresh file. Returns the new path, or nothing with
// `error` set.
std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file,
                                                         std::error_code& error);

}  // namespace Engine
