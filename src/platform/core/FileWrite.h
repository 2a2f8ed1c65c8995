#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Who may read a file once it is written.
enum class FileAccess { Everyone, OwnerOnly };

// Writes `contents` as the whole of `file`, so that the file under that name is either what it
// was or all of `contents`, never a part: the bytes go to a new file of a name no one can guess
// beside it (created exclusively, so a planted file or link is never followed), are synced, and
// the new file is renamed over the old. Where `file` is no regular file (a device such as
// /dev/stdout, a pipe), there is nothing to rename over and the bytes are written to it directly.
// Every write is checked, a short one too: returns "" once the contents are durably in place, else
// the reason, naming the file, with nothing left behind.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                FileAccess access = FileAccess::Everyone);

// Writes the whole of `contents` to `descriptor`, however many calls it takes (a short write, an
// interrupted one). Returns 0, or the errno of the call that failed (ENOSPC for one that wrote
// nothing and gave no reason); `written` says how many bytes went before it.
int WriteAll(int descriptor, std::string_view contents, std::size_t& written);
int WriteAll(int descriptor, std::string_view contents);

}  // namespace Engine
