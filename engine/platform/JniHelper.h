#pragma once

#include <jni.h>

#include <string>

namespace engine {

// What a lookup of a Java method yields. The class reference is a local reference the caller
// deletes (env->DeleteLocalRef(info.classID)) when done.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Access to the Java VM the library runs in: the calling thread's environment and lookups of
// static methods. Threads that are not attached yet are attached on first use and detached
// when they end.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // Null without a VM or when the thread cannot be attached.
    static JNIEnv* getEnv();

    // Fills `info` for the static method `methodName` with JNI `signature` of the class
    // `className` ("com/example/Activity"). On failure logs why, clears the pending Java
    // exception and returns false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // The string's characters as UTF-8; empty for a null string.
    static std::string jstringToString(jstring text);
};

} // namespace engine
