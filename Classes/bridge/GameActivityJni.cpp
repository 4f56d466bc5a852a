// The native methods of the Java activity: its answers to friends' scores requests and its
// billing reports. The activity calls them on the engine's main thread. No C++ exception may
// cross back into the VM, so each handler runs guarded.
#include "Classes/bridge/JavaString.h"
#include "Classes/bridge/RunOnUI.h"
#include "Classes/progress/GameApi.h"
#include "engine/base/Log.h"

#include <jni.h>

#include <exception>

namespace {

// Receives the Java activity's calls and hands them to GameApi as C++ strings. Each native
// function wraps its work in runGuarded, which logs whatever is thrown, with the message when it
// is a std::exception, and then returns normally to Java. Most reports reach GameApi before the
// native returns, while the two purchase reports are queued through RunOnUI. The long function
// names encode the Java package, class and method, so renaming either side breaks the link between
// them.
template <class Handler> void runGuarded(const char* native, Handler handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        engine::logError("JNI: %s failed: %s", native, error.what());
    } catch (...) {
        engine::logError("JNI: %s failed", native);
    }
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_velmora_hoplark_GameActivity_facebookGetFriendsCompleted(JNIEnv* env, jobject,
                                                                                         jstring userId,
                                                                                         jstring json)
{
    engine::logDebug("JNI: %s", __func__);
    // __func__ is passed from outside the lambda, where it still names the native function;
    // inside, it would name the lambda's call operator.
    runGuarded(__func__, [&] {
        // The conversion happens inside the guard, so a failure while copying the strings is
        // caught too.
        std::string user = JavaString::toUtf8(env, userId);
        std::string text = JavaString::toUtf8(env, json);
        engine::logDebug("JNI User Id IS: %s", user.c_str());
        engine::logDebug("JNI JSON IS: %s", text.c_str());
        GameApi::sharedGameApi()->onFacebookFriendsScoresCompleted(user, text);
    });
}

JNIEXPORT void JNICALL Java_com_velmora_hoplark_GameActivity_facebookGetFriendsError(JNIEnv*, jobject)
{
    engine::logDebug("JNI: %s", __func__);
    // Java gives no reason for the failure, so GameApi only learns that the request has ended
    // without scores.
    runGuarded(__func__, [] { GameApi::sharedGameApi()->onFacebookFriendsScoresFailed(); });
}

JNIEXPORT void JNICALL Java_com_velmora_hoplark_GameActivity_consumeStoreItem(JNIEnv* env, jobject,
                                                                              jstring sku)
{
    engine::logDebug("JNI: %s", __func__);
    runGuarded(__func__, [&] { GameApi::sharedGameApi()->consumeStoreItem(JavaString::toUtf8(env, sku)); });
}

JNIEXPORT void JNICALL Java_com_velmora_hoplark_GameActivity_updateStoreItem(JNIEnv* env, jobject,
                                                                             jstring sku, jstring text1,
                                                                             jstring text2, jstring price)
{
    engine::logDebug("JNI: %s", __func__);
    runGuarded(__func__, [&] {
        // The four strings keep the order of the Java parameters. They share one type, so swapping
        // two would still compile.
        GameApi::sharedGameApi()->updateStoreItem(
            JavaString::toUtf8(env, sku), JavaString::toUtf8(env, text1), JavaString::toUtf8(env, text2),
            JavaString::toUtf8(env, price));
    });
}

JNIEXPORT void JNICALL Java_com_velmora_hoplark_GameActivity_onStoreLoaded(JNIEnv*, jobject)
{
    runGuarded(__func__, [] { GameApi::sharedGameApi()->onStoreLoaded(); });
}

JNIEXPORT void JNICALL Java_com_velmora_hoplark_GameActivity_onStoreError(JNIEnv*, jobject)
{
    runGuarded(__func__, [] { GameApi::sharedGameApi()->onStoreError(); });
}

// The two purchase reports reach GameApi through the scheduler, 0.1 s later.
JNIEXPORT void JNICALL Java_com_velmora_hoplark_GameActivity_itemPurchased(JNIEnv* env, jobject, jstring sku)
{
    engine::logDebug("JNI: %s", __func__);
    // The text is copied now because the jstring is a local reference, valid only until this
    // function returns, and the report is delivered after that.
    runGuarded(__func__, [&] { RunOnUI::scheduleItemPurchased(JavaString::toUtf8(env, sku)); });
}

JNIEXPORT void JNICALL Java_com_velmora_hoplark_GameActivity_itemPurchasedError(JNIEnv* env, jobject,
                                                                                jstring sku)
{
    engine::logDebug("JNI: %s", __func__);
    // Takes the same delayed way as a successful purchase, with its own copy of the sku for the
    // same reason.
    runGuarded(__func__, [&] { RunOnUI::scheduleItemPurchaseError(JavaString::toUtf8(env, sku)); });
}

} // extern "C"
