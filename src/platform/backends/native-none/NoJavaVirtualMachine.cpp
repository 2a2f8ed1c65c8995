#include "platform/native/JavaClass.h"
#include "platform/native/JavaVirtualMachine.h"
#include "platform/native/NativeBridgeError.h"

namespace Engine::Native {
namespace {

// A build with no Java virtual machine to reach: every use of the bridge says so, as one that
// cannot start its machine would.
[[noreturn]] void NoMachine() {
    throw NativeBridgeError("there is no Java virtual machine in this build");
}

}  // namespace

void JavaVirtualMachine::Start(const std::string& /*classPath*/,
                               const std::vector<std::string>& /*options*/) {
    NoMachine();
}

void JavaVirtualMachine::Adopt(void* /*javaVm*/) {
    NoMachine();
}

bool JavaVirtualMachine::IsRunning() {
    return false;
}

const std::string& JavaVirtualMachine::ClassPath() {
    static const std::string none;
    return none;
}

std::string JavaVirtualMachine::DefaultClassPath() {
    return {};
}

JavaClass JavaClass::Open(std::string_view /*className*/, std::string_view /*nameInErrors*/) {
    NoMachine();
}

void JavaClass::CallStatic(std::string_view /*method*/,
                           std::initializer_list<JavaArgument> /*arguments*/) const {
    NoMachine();
}

JavaObject JavaClass::CallStaticObject(std::string_view /*method*/,
                                       std::string_view /*resultClass*/,
                                       std::initializer_list<JavaArgument> /*arguments*/) const {
    NoMachine();
}

std::string JavaClass::CallStaticText(std::string_view /*method*/,
                                      std::initializer_list<JavaArgument> /*arguments*/) const {
    NoMachine();
}

}  // namespace Engine::Native
