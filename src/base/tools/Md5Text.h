#pragma once

#include <string>
#include <string_view>

namespace BaseModule::Tools {

// `text` (UTF-8) as ASCII bytes: one byte per character, and a question mark (0x3F) for every
// character outside 7-bit ASCII, as well as for every byte that is not part of a well-formed
// UTF-8 character.
std::string ToAsciiBytes(std::string_view text);

// The MD5 digest of ToAsciiBytes(text) as 32 lower-case hexadecimal digits, first byte first.
std::string Md5Hex(std::string_view text);

}  // namespace BaseModule::Tools
