// The exported calls into the Java activity: every one looks up a static method of the
// activity class, calls it with Java copies of its arguments and drops every local reference
// it made. A method that cannot be found makes the call do nothing.
#include "Classes/bridge/ActivityBridge.h"

#include "Classes/bridge/JavaString.h"
#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

#include <initializer_list>
#include <vector>

namespace {

// Forwards the game's plain C calls to static Java methods, found by name and signature at each
// call. The exported functions mostly go through callVoid or callVoidWithStrings into
// withStaticMethod, which does the lookup, the call, the exception check and the release of the
// class reference. getValueForKeyJNI goes through the same steps itself because it needs the
// returned object. Names and signatures are only matched at run time, so a change on the Java side
// must be repeated here.
const char* const kActivityClass = "com/velmora/hoplark/GameActivity";

// Java receives an empty string where the game passed null.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// A Java method that throws must not leave its exception pending in the calling thread.
bool clearJavaException(JNIEnv* env, const char* method)
{
    if (!env->ExceptionCheck()) return false;
    engine::logWarning("JNI: %s threw an exception", method);
    // Described before it is cleared, while there is still a pending exception to print.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// Java copies of the string arguments, deleted when the call is over.
class JavaStrings {
public:
    // A failed copy is stored as null too, so each index still matches its text; complete() then
    // reports the failure.
    JavaStrings(JNIEnv* env, std::initializer_list<const char*> texts) : mEnv(env)
    {
        for (const char* text : texts) {
            jstring string = JavaString::newString(env, orEmpty(text));
            if (!string) mComplete = false;
            mStrings.push_back(string);
        }
    }
    // Local references are otherwise freed only when control returns to Java, so many calls from
    // one native frame could fill the reference table.
    ~JavaStrings()
    {
        for (jstring string : mStrings) {
            if (string) mEnv->DeleteLocalRef(string);
        }
    }
    // A copy would hold the same references and delete them a second time.
    JavaStrings(const JavaStrings&) = delete;
    JavaStrings& operator=(const JavaStrings&) = delete;

    bool complete() const { return mComplete; }
    // The index is not checked; it must be below the number of texts given.
    jstring operator[](std::size_t index) const { return mStrings[index]; }

private:
    JNIEnv* mEnv;
    std::vector<jstring> mStrings;
    bool mComplete = true;
};

// Looks the method up; calls `call(info)` when found; deletes the class reference.
template <class Call> void withStaticMethod(const char* method, const char* signature, Call call)
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kActivityClass, method, signature)) return;
    call(info);
    // Runs even when `call` gave up before reaching Java, so an exception left by a failed string
    // copy is cleared as well.
    clearJavaException(info.env, method);
    info.env->DeleteLocalRef(info.classID);
}

void callVoid(const char* method)
{
    withStaticMethod(method, "()V", [](engine::JniMethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID);
    });
}

// Takes one or two texts, and the signature must name as many String parameters and return void.
void callVoidWithStrings(const char* method, const char* signature, std::initializer_list<const char*> texts)
{
    // Capturing the list copies only its view of the caller's array. That holds because the lambda
    // runs before the caller's full expression ends; it must not be kept for later.
    withStaticMethod(method, signature, [texts](engine::JniMethodInfo& info) {
        JavaStrings strings(info.env, texts);
        // With one copy missing the Java method is not called at all, rather than called with a
        // null.
        if (!strings.complete()) return;
        if (texts.size() == 1) {
            info.env->CallStaticVoidMethod(info.classID, info.methodID, strings[0]);
        } else {
            info.env->CallStaticVoidMethod(info.classID, info.methodID, strings[0], strings[1]);
        }
    });
}

} // namespace

extern "C" {

void showFullScreenAdJNI()
{
    callVoid("showFullScreenAd");
}

void facebookLogoutJNI()
{
    callVoid("facebookLogout");
}

void facebookShareTextJNI(const char* text)
{
    callVoidWithStrings("facebookShareText", "(Ljava/lang/String;)V", {text});
}

void facebookPostScoreJNI(int score)
{
    withStaticMethod("facebookPostScore", "(I)V", [score](engine::JniMethodInfo& info) {
        // The cast gives the variadic call the type that "I" in the signature promises.
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(score));
    });
}

void facebookGetFriendsScoresAsynchJNI(bool flag)
{
    withStaticMethod("facebookGetFriendsScoresAsynch", "(Z)V", [flag](engine::JniMethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID,
                                       static_cast<jboolean>(flag ? JNI_TRUE : JNI_FALSE));
    });
}

void facebookInviteFriendJNI(const char* userId, const char* message)
{
    // The Java method has another name than the exported function. The lookup goes by this string,
    // so a mismatch would not show when building, only as a call that does nothing.
    callVoidWithStrings("facebookSendFriendRequest", "(Ljava/lang/String;Ljava/lang/String;)V",
                        {userId, message});
}

void facebookInviteFriendsJNI()
{
    callVoid("facebookSendFriendsRequest");
}

void loadStoreJNI()
{
    callVoid("loadStore");
}

void purchaseItemJNI(const char* sku)
{
    callVoidWithStrings("purchaseItem", "(Ljava/lang/String;)V", {sku});
}

void logEventJNI(const char* name)
{
    callVoidWithStrings("logEvent", "(Ljava/lang/String;)V", {name});
}

void logEventStartJNI(const char* name)
{
    callVoidWithStrings("logEventStart", "(Ljava/lang/String;)V", {name});
}

void logEventEndJNI(const char* name)
{
    callVoidWithStrings("logEventEnd", "(Ljava/lang/String;)V", {name});
}

// Tells three cases apart: no method leaves `value` untouched, nothing stored empties it, and a
// stored text fills it and returns true.
bool getValueForKeyJNI(const char* key, std::string& value)
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kActivityClass, "getValueForKey",
                                                "(Ljava/lang/String;)Ljava/lang/String;")) {
        engine::logWarning("Method getValueForKey not found!!!");
        return false;
    }
    JNIEnv* env = info.env;
    bool found = false;
    // Cleared only after the lookup succeeded, so an unreachable store cannot wipe a default the
    // caller has put in `value`.
    value.clear();
    if (jstring javaKey = JavaString::newString(env, orEmpty(key))) {
        jobject result = env->CallStaticObjectMethod(info.classID, info.methodID, javaKey);
        env->DeleteLocalRef(javaKey);
        // A throwing store reads as an empty one.
        if (clearJavaException(env, "getValueForKey")) {
            if (result) env->DeleteLocalRef(result);
            result = nullptr;
        }
        // Null means nothing is stored. A stored empty string is still an object, so it returns
        // true with an empty `value`.
        if (result) {
            value = JavaString::toUtf8(env, static_cast<jstring>(result));
            found = true;
            env->DeleteLocalRef(result);
        }
    }
    env->DeleteLocalRef(info.classID);
    return found;
}

void setValueForKeyJNI(const char* key, const char* value)
{
    // A null value is passed on as an empty string, not as a removal of the key.
    callVoidWithStrings("setValueForKey", "(Ljava/lang/String;Ljava/lang/String;)V", {key, value});
}

void openFacebookFanPageJNI()
{
    callVoid("openFacebookFanPage");
}

void watchYoutubeTrailerJNI()
{
    callVoid("watchYoutubeTrailer");
}

void installNibbetNutsJNI()
{
    callVoid("installNibbetNuts");
}

void installNibbetNutsSeasonsJNI()
{
    callVoid("installNibbetNutsSeasons");
}

void installZandooJNI()
{
    callVoid("installZandoo");
}

void showRateAppJNI()
{
    callVoid("showRateApp");
}

} // extern "C"
