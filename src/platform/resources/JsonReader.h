#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/resources/JsonValue.h"

namespace Engine {

// The document, or the reason there is none.
struct JsonReadResult {
    std::optional<JsonValue> document;
    // Names the source and, for a syntax error, the line and column; empty when read.
    std::string error;
};

// Reads one strict JSON document (UTF-8) from `text`. `source` names where the text came from,
// usually a file, and starts every error.
JsonReadResult ReadJson(std::string_view text, std::string_view source);

}  // namespace Engine
