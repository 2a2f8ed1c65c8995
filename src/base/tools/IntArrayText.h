#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace BaseModule::Tools {

// Integer arrays kept as one preference string: decimal elements with a single space between
// neighbours, nothing before the first or after the last ("3 -1 20"; the empty array is "").
std::string EncodeIntArray(std::span<const std::int32_t> values);

// The strict reverse: every piece between single spaces must be a whole 32-bit decimal with an
// optional sign. Nothing when any piece is not, so the empty text, a doubled or a trailing space
// all fail.
std::optional<std::vector<std::int32_t>> DecodeIntArray(std::string_view text);

}  // namespace BaseModule::Tools
