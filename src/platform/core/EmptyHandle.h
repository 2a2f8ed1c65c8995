#pragma once

#include <typeinfo>

#include "platform/core/ObjectId.h"

namespace Engine {

// Stops the program with a line naming the handle's target type and its id: what following an
// empty handle does in debug and sanitizer builds, in place of a null dereference that says
// nothing about which reference was stale. Release builds do not check (see Handle.h).
[[noreturn]] void FollowedEmptyHandle(const std::type_info& target, ObjectId id);

}  // namespace Engine
