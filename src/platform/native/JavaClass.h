#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/native/JavaArgument.h"
#include "platform/native/JavaObject.h"

namespace Engine::Native {

class JavaReference;

// A handle to a Java class by name, through which its static methods are called by name. This is
// the whole native bridge as the rest of the system sees it: no JNI type leaves this folder.
//
//     auto plugin = JavaClass::Open("com.example.Vibration", "the vibration plugin");
//     plugin.CallStatic("vibrate", {JavaObject(boxedMilliseconds)});
//
// Every failure throws NativeBridgeError, after the pending Java exception has been taken and
// cleared, so that the next call starts clean: a class that cannot be found ("Java class X
// cannot be opened: java.lang.ClassNotFoundException: X"), a method that has no overload with the
// arguments' types, and an exception thrown by the method itself ("Java call X.m(I)V failed:
// java.lang.IllegalStateException: ..."). A class name that is a build setting must not reach a
// log: give `nameInErrors`, and the error texts say that instead of the name, in the exception's
// own text as well.
//
// The handle holds a global reference, valid on every thread and across calls, and lets go of it
// on Release or when the last copy goes. Calls are made on the calling thread, which is attached
// to the machine if it is not yet.
class JavaClass {
public:
    JavaClass() = default;

    // `className` dotted, as Java writes it ("java.lang.Integer"). Starts the desktop machine
    // with the build's class path if none is running.
    static JavaClass Open(std::string_view className, std::string_view nameInErrors = {});

    explicit operator bool() const { return _reference != nullptr; }
    // What error texts call the class.
    const std::string& NameInErrors() const { return _nameInErrors; }

    // Calls the static method `method` that returns nothing.
    void CallStatic(std::string_view method, std::initializer_list<JavaArgument> arguments) const;
    // Calls a static method that returns an object of class `resultClass` (dotted).
    JavaObject CallStaticObject(std::string_view method, std::string_view resultClass,
                                std::initializer_list<JavaArgument> arguments) const;
    // Calls a static method that returns a java.lang.String; null reads as the empty text.
    std::string CallStaticText(std::string_view method,
                               std::initializer_list<JavaArgument> arguments) const;

    // Lets go of the class reference now; the handle reads empty afterwards.
    void Release() { _reference.reset(); }

private:
    enum class Returns { Nothing, Object, Text };
    struct Result;
    Result Invoke(std::string_view method, Returns returns, std::string_view resultClass,
                  std::initializer_list<JavaArgument> arguments) const;

    std::shared_ptr<const JavaReference> _reference;
    std::string _className;
    std::string _nameInErrors;
};

}  // namespace Engine::Native
