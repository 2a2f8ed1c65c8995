#pragma once

#include <jni.h>

namespace Engine::Native {

// A global reference that deletes itself. Private to the bridge: the only place that sees JNI.
class JavaReference {
public:
    // Takes a new global reference to `object`.
    JavaReference(JNIEnv& env, jobject object) : _global(env.NewGlobalRef(object)) {}
    ~JavaReference();
    JavaReference(const JavaReference&) = delete;
    JavaReference& operator=(const JavaReference&) = delete;

    jobject Get() const { return _global; }

private:
    jobject _global;
};

// The calling thread's environment, attaching the thread to the machine when it is not yet (and
// detaching it again when the thread ends). Starts the desktop machine with the default class
// path when none runs. Throws NativeBridgeError when no machine can be had.
JNIEnv& CurrentEnvironment();
// Null when no machine runs.
JNIEnv* CurrentEnvironmentIfRunning();

}  // namespace Engine::Native
