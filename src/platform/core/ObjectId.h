#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// An index into a slot table plus the generation the slot had when the id was handed out. A slot's
// generation is bumped when its object goes, so an old id stops resolving instead of reaching
// whatever reuses the slot. Index 0 is never handed out: a default id is the empty id.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return index == 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

struct ObjectIdHash {
    std::size_t operator()(ObjectId id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
    }
};

}  // namespace Engine
