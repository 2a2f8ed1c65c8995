#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// The path of a value inside a JSON document as every reader's errors print it: members joined
// by dots, elements in brackets ("layers[0].states[2].length"). The document itself is "", so
// that its members' paths are their bare names.

inline std::string MemberPath(std::string_view path, std::string_view name) {
    std::string joined(path);
    if (!joined.empty()) {
        joined += '.';
    }
    joined += name;
    return joined;
}

inline std::string ElementPath(std::string_view path, std::size_t index) {
    std::string joined(path);
    joined += '[';
    joined += std::to_string(index);
    joined += ']';
    return joined;
}

}  // namespace Engine
