#pragma once

#include <string>
#include <vector>

namespace Engine::Native {

// The one Java virtual machine of the process, which every call of the bridge goes to. On a phone
// it is the one the app runs in, handed over by the host (Adopt). On a desktop the bridge starts
// one itself: explicitly with Start, or at the first class opened, with the build's class path
// (BOXING_JAVA_CLASS_PATH). A process can hold only one and cannot start another once it has
// gone, so the machine is never shut down: it lives as long as the process.
class JavaVirtualMachine {
public:
    JavaVirtualMachine() = delete;

    // Starts the machine with `classPath` (directories or jars, separated by ':') and further
    // options as the java launcher takes them ("-Xmx64m"). Does nothing when a machine is
    // already running with the same class path; throws NativeBridgeError when it runs with
    // another one, or when the machine cannot be started.
    static void Start(const std::string& classPath, const std::vector<std::string>& options = {});
    // Takes the machine the app runs in (a JavaVM*, as the phone's host receives it in
    // JNI_OnLoad). Throws NativeBridgeError when another one is already in use.
    static void Adopt(void* javaVm);
    static bool IsRunning();
    // The class path the machine was started with; empty for an adopted one.
    static const std::string& ClassPath();
    // Where Start looks when nothing has started the machine before the first class is opened.
    static std::string DefaultClassPath();
};

}  // namespace Engine::Native
