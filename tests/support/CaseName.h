#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace Testing {

// A parameterized case's name as gtest takes it: the text with every character that may not
// stand in a test name made '_', so that ctest lists the case readably and the same on every run.
inline std::string CaseName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name.empty() ? std::string("_") : name;
}

}  // namespace Testing
