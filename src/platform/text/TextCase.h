#pragma once

#include <string>
#include <string_view>

namespace Engine {

// `text` (UTF-8) in upper case by the full Unicode mappings, Cyrillic and the rest included
// ("привет" -> "ПРИВЕТ", "straße" -> "STRASSE"). `language` is a language code ("ru", "tr") whose
// own rules apply where it has any, such as the dotted capital I of Turkish; empty means none.
// Bytes that are not valid UTF-8 are kept as they are.
std::string ToUpper(std::string_view text, std::string_view language = {});
// The same in lower case ("ПРИВЕТ" -> "привет").
std::string ToLower(std::string_view text, std::string_view language = {});

}  // namespace Engine
