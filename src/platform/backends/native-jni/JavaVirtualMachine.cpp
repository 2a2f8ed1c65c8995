#include "platform/native/JavaVirtualMachine.h"

#include <jni.h>

#include "platform/backends/native-jni/JavaReference.h"
#include "platform/native/NativeBridgeError.h"

namespace Engine::Native {
namespace {

// Constant-initialised and trivial, so that it outlives every static object: the tracker's class
// handle is one, and lets go of its global reference through it at exit.
constinit JavaVM* theMachine = nullptr;

std::string& TheClassPath() {
    static std::string classPath;
    return classPath;
}

// Threads the bridge attached are detached when they end, so that the machine does not keep a
// Java thread object for each of them.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

JNIEnv* EnvironmentOf(JavaVM& vm) {
    void* env = nullptr;
    const jint got = vm.GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (got != JNI_EDETACHED || vm.AttachCurrentThread(&env, nullptr) != JNI_OK) {
        throw NativeBridgeError(
            "the calling thread cannot be attached to the Java virtual machine");
    }
    thread_local AttachedThread attached;
    attached.vm = &vm;
    return static_cast<JNIEnv*>(env);
}

}  // namespace

void JavaVirtualMachine::Start(const std::string& classPath,
                               const std::vector<std::string>& options) {
    if (theMachine != nullptr) {
        if (TheClassPath() == classPath) {
            return;
        }
        throw NativeBridgeError("a Java virtual machine already runs with the class path \"" +
                                TheClassPath() + "\", not \"" + classPath + "\"");
    }
    std::vector<std::string> texts;
    texts.push_back("-Djava.class.path=" + classPath);
    // Leaves the terminal's signals (Ctrl+C, SIGTERM) to the host instead of the machine.
    texts.emplace_back("-Xrs");
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = texts[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_6;
    arguments.nOptions = static_cast<jint>(vmOptions.size());
    arguments.options = vmOptions.data();
    arguments.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    void* env = nullptr;
    const jint created = JNI_CreateJavaVM(&vm, &env, &arguments);
    if (created != JNI_OK) {
        throw NativeBridgeError("the Java virtual machine cannot be started (JNI error " +
                                std::to_string(created) + ")");
    }
    theMachine = vm;
    TheClassPath() = classPath;
}

void JavaVirtualMachine::Adopt(void* javaVm) {
    auto* vm = static_cast<JavaVM*>(javaVm);
    if (theMachine != nullptr && theMachine != vm) {
        throw NativeBridgeError("another Java virtual machine is already in use");
    }
    theMachine = vm;
    TheClassPath().clear();
}

bool JavaVirtualMachine::IsRunning() {
    return theMachine != nullptr;
}

const std::string& JavaVirtualMachine::ClassPath() {
    return TheClassPath();
}

std::string JavaVirtualMachine::DefaultClassPath() {
    return BOXING_JAVA_CLASS_PATH;
}

JNIEnv& CurrentEnvironment() {
    if (theMachine == nullptr) {
        JavaVirtualMachine::Start(JavaVirtualMachine::DefaultClassPath());
    }
    return *EnvironmentOf(*theMachine);
}

JNIEnv* CurrentEnvironmentIfRunning() {
    return theMachine == nullptr ? nullptr : EnvironmentOf(*theMachine);
}

JavaReference::~JavaReference() {
    // A reference that outlives every use goes at the exit of the process, when the machine
    // still runs (it is never shut down); there is nothing to do without one.
    try {
        if (JNIEnv* env = CurrentEnvironmentIfRunning()) {
            env->DeleteGlobalRef(_global);
        }
    } catch (const NativeBridgeError&) {
    }
}

}  // namespace Engine::Native
