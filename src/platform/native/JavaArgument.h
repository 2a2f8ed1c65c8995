#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/native/JavaObject.h"

namespace Engine::Native {

// One argument of a static call. Its C++ type picks the Java parameter type that the method must
// have: std::int32_t is int, float is float, text is java.lang.String, and an object is its own
// class (a boxed Integer is java.lang.Integer, never int). The method is looked up by name and
// exactly that signature, as a phone's bridge does, so a plugin that wants boxed numbers is only
// reached with boxed numbers.
using JavaArgument = std::variant<std::int32_t, float, std::string, JavaObject>;

}  // namespace Engine::Native
