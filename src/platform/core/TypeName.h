#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// The type's name as the source spells it ("Fighter", "Engine::Animator"), for messages; the
// compiler's own name where it cannot be read back.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace Engine
