/*
 * Reports on stderr which type an empty handle was for and whether it was never set or its target
 * is gone, then aborts.
 */
#include "platform/core/EmptyHandle.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/TypeName.h"

namespace Engine {

void FollowedEmptyHandle(const std::type_info& target, ObjectId id) {
    const std::string name = ReadableTypeName(target);
    if (id.IsNull()) {
        std::fprintf(stderr, "Followed an empty Handle<%s> that was never set\n", name.c_str());
    } else {
        std::fprintf(stderr,
                     "Followed an empty Handle<%s>: its target (id %u, generation %u) is gone\n",
                     name.c_str(), id.index, id.generation);
    }
    // abort need not flush stdio buffers, so the message goes out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace Engine
