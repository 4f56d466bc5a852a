// The Java renderer's start-up call: it reports each new GL surface with its size in pixels.
#include "jni/ApplicationLauncher.h"

#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_com_velmora_hoplark_GameRenderer_nativeInit(JNIEnv*, jobject,
                                                                                   jint width, jint height)
{
    ApplicationLauncher::onSurfaceCreated(static_cast<int>(width), static_cast<int>(height));
}
