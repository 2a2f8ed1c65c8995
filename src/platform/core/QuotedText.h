#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Text from outside (an argument, a key read from a file) made safe to put in a log or error line:
// in single quotes, with line breaks, terminal control characters, quotes, backslashes and bytes
// that are not UTF-8 written as escapes (\n, \x1b, \u009b, \'), and cut after `maxBytes` bytes of
// the text with "..." and the full length, so that no line is split, no terminal is steered and
// no line grows without bound. Other UTF-8 text (Cyrillic names) stays as it is.
std::string Quoted(std::string_view text, std::size_t maxBytes = 80);

// A path quoted the same way, but whole up to a length no real path reaches: cut short, it would
// no longer say which file is meant.
std::string QuotedPath(const std::filesystem::path& path);

}  // namespace Engine
