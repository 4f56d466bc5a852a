// The library's load hook: the VM that loads the library is kept for every later call into Java.
#include "engine/platform/JniHelper.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
