#pragma once

#include <stdexcept>
#include <string>

namespace Engine::Native {

// What the native bridge raises when a class cannot be opened, a method with the arguments' types
// cannot be found, the call itself throws, or no virtual machine can be had. The text names the
// class (as the caller asked it to be named), the method with its signature and the Java
// exception, so that a failed call can be told apart from another without a debugger.
class NativeBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine::Native
