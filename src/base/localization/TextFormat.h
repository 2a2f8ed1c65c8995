#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/localization/FormatArgument.h"

namespace BaseModule::Localization {

// `format` with every placeholder {n} replaced by the text of values[n], "{{" by "{" and "}}" by
// "}"; spaces may follow the number ("{0 }"). Nothing when the format is bad: a placeholder
// number at or beyond the number of values, a brace that opens no placeholder or closes none, or
// a placeholder with an alignment or a format ("{0,5}", "{0:D2}"), which no text uses.
std::optional<std::string> FormatText(std::string_view format,
                                      const std::vector<FormatArgument>& values);

// The texts of `values` with `separator` between them.
std::string JoinArguments(const std::vector<FormatArgument>& values, std::string_view separator);

}  // namespace BaseModule::Localization
