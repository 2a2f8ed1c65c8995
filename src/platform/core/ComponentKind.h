#pragma once

#include <cstdint>
#include <string_view>
#include <typeinfo>

namespace Engine {

// A number for a component class that is the same in the executable and in every module it
// loads, since it follows from the class's name and not from where some symbol happens to live.
// Two classes may share one (classes of the same name in different anonymous namespaces, or a
// hash collision), so a match is only ever a hint that the class's type then confirms.
template <class T>
std::uint64_t ComponentKind() {
    static const std::uint64_t kind = [] {
        // FNV-1a over the mangled name.
        std::uint64_t hash = 14695981039346656037ull;
        for (const char letter : std::string_view(typeid(T).name())) {
            hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ull;
        }
        return hash;
    }();
    return kind;
}

// One class of a component's kind chain: the classes written as ComponentOf<X, ...> or
// ComponentBaseOf<X, ...> that the component is, its own first, each linked to the one it derives
// from. The kind turns other classes away with an integer compare; the type tells a true match from
// a shared kind.
struct ComponentKindLink {
    std::uint64_t kind;
    const std::type_info* type;
    const ComponentKindLink* up;
};

}  // namespace Engine
