#include "platform/core/EmptyHandle.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Engine {

void FollowedEmptyHandle(const std::type_info& target, ObjectId id) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(target.name(), nullptr, nullptr, &status), std::free);
    const char* name = status == 0 && readable ? readable.get() : target.name();
    if (id.IsNull()) {
        std::fprintf(stderr, "Followed an empty Handle<%s> that was never set\n", name);
    } else {
        std::fprintf(stderr,
                     "Followed an empty Handle<%s>: its target (id %u, generation %u) is gone\n",
                     name, id.index, id.generation);
    }
    std::fflush(stderr);
    std::abort();
}

}  // namespace Engine
