/*
 * Gives native code a JNIEnv for the current thread and uses it to look up static Java methods and
 * convert strings. setJavaVM has to come first, since getEnv returns null without a VM. A thread
 * attached by getEnv is marked through a pthread key, whose destructor detaches it when the thread
 * ends.
 */
#include "engine/platform/JniHelper.h"

#include "engine/base/Log.h"

#include <atomic>
#include <pthread.h>

namespace engine {

namespace {
std::atomic<JavaVM*> gJavaVM{nullptr};
pthread_key_t gThreadKey;
pthread_once_t gThreadKeyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread that this helper attached ends.
void detachThread(void*)
{
    if (JavaVM* vm = gJavaVM.load()) vm->DetachCurrentThread();
}

// Run through pthread_once from both setJavaVM and getEnv, so the key is created once whichever
// comes first.
void makeThreadKey()
{
    pthread_key_create(&gThreadKey, &detachThread);
}

// Most JNI calls are not allowed while an exception is pending, so a failed lookup must clear it
// before the thread goes on. The description is printed first because clearing discards it.
void clearPendingException(JNIEnv* env)
{
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
}
} // namespace

void JniHelper::setJavaVM(JavaVM* vm)
{
    pthread_once(&gThreadKeyOnce, &makeThreadKey);
    gJavaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM()
{
    return gJavaVM.load();
}

JNIEnv* JniHelper::getEnv()
{
    JavaVM* vm = gJavaVM.load();
    if (!vm) {
        logWarning("JniHelper: no Java VM");
        return nullptr;
    }
    void* env = nullptr;
    jint status = vm->GetEnv(&env, JNI_VERSION_1_4);
    // A thread that is already attached returns here without setting the key, so this helper does
    // not detach threads that Java or other code attached.
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) {
        logWarning("JniHelper: GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        logWarning("JniHelper: could not attach the thread to the Java VM");
        return nullptr;
    }
    pthread_once(&gThreadKeyOnce, &makeThreadKey);
    // The key's destructor runs only for a non-null value, so storing the environment is what
    // schedules the detach.
    pthread_setspecific(gThreadKey, attached);
    return attached;
}

// Fills info only on success. The environment in it belongs to the calling thread, and classID is
// a local reference that passes to the caller, to be deleted when done.
bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature)
{
    if (!className || !methodName || !signature) {
        logWarning("JniHelper: static method lookup without a class, name or signature");
        return false;
    }
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classID = env->FindClass(className);
    if (!classID) {
        logWarning("JniHelper: class %s not found", className);
        clearPendingException(env);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        logWarning("JniHelper: static method %s%s of %s not found", methodName, signature, className);
        clearPendingException(env);
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

std::string JniHelper::jstringToString(jstring text)
{
    if (!text) return std::string();
    JNIEnv* env = getEnv();
    if (!env) return std::string();
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearPendingException(env);
        return std::string();
    }
    // Copies the characters before they are released. JNI supplies modified UTF-8, where an
    // embedded null character takes two non-zero bytes, so it does not end the copy early.
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

} // namespace engine
