// Test-only native methods for the Java drivers of the JNI bridge test (BridgeTest and
// MissingGetterTest). This library is loaded next to libhoplark and uses the game, the engine
// and the bridge from there; nothing here is part of the game's library.
#include "Classes/bridge/JavaString.h"
#include "Classes/progress/GameApi.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"

#include <jni.h>

#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Guards gLog only. gEvents is used without a lock, so callbacks and takeEvents have to run on the
// same thread.
std::mutex gLogMutex;
std::string gLog;
std::string gEvents;

// Installed as the engine's log sink. It takes the lock because a line may be logged on one thread
// while a driver takes the text on another.
void collectLog(const char* line)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    gLog += line;
    gLog += '\n';
}

// Adds one line per callback, so the order of the lines is the order in which the callbacks came.
void event(const std::string& text)
{
    gEvents += text + "\n";
}

// Writes each store callback down as text, with items as their enum numbers: item 3 bought gives
// "store purchased 3".
class RecordingStore : public StoreCallback {
public:
    void onStoreLoaded() override { event("store loaded"); }
    void onStoreError() override { event("store error"); }
    void onItemPurchased(VirtualGoodItem item) override { event("store purchased " + std::to_string(item)); }
    void onItemPurchaseError(VirtualGoodItem item) override
    {
        event("store purchaseError " + std::to_string(item));
    }
};

// Keeps the JSON exactly as it arrived, so a driver can compare what came through the bridge.
class RecordingFriends : public FacebookFriendsScoresCallback {
public:
    void onComplete(std::string userId, std::string json) override
    {
        event("friends complete " + userId + " " + json);
    }
    void onFailed() override { event("friends failed"); }
};

// Both recorders live as long as the library, so GameApi can hold on to their addresses after the
// hook that passed them has returned.
RecordingStore gStore;
RecordingFriends gFriends;

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

// Looks the name up in the table of plain settings first, then tries the prefixes for items and
// missions.
std::string readSetting(const std::string& name)
{
    GameApi& api = *GameApi::sharedGameApi();
    // Built once, on the first call. The readers capture nothing and receive the GameApi as an
    // argument, so the table can outlive the call.
    static const std::map<std::string, std::function<std::string(GameApi&)>> kReaders = {
        {"showRate", [](GameApi& a) { return boolText(a.getShowRate()); }},
        {"useFacebook", [](GameApi& a) { return boolText(a.getUseFacebook()); }},
        {"askUseFacebook", [](GameApi& a) { return boolText(a.getAskUseFacebook()); }},
        {"showTutorial", [](GameApi& a) { return boolText(a.getShowTutorial()); }},
        {"soundsOn", [](GameApi& a) { return boolText(a.getSoundsOn()); }},
        {"musicOn", [](GameApi& a) { return boolText(a.getMusicOn()); }},
        {"gamesPlayed", [](GameApi& a) { return std::to_string(a.getGamesPlayed()); }},
        {"itemsBought", [](GameApi& a) { return std::to_string(a.getItemsBought()); }},
        {"animalsSaved", [](GameApi& a) { return std::to_string(a.getAnimalsSaved()); }},
        {"longestDistance", [](GameApi& a) { return std::to_string(a.getLongestDistance()); }},
        {"totalDistance", [](GameApi& a) { return std::to_string(a.getTotalDistance()); }},
        {"highScore", [](GameApi& a) { return std::to_string(a.getHighScore()); }},
        {"highScoreFlappy", [](GameApi& a) { return std::to_string(a.getHighScoreFlappy()); }},
        {"coinsBalance", [](GameApi& a) { return std::to_string(a.getCoinsBalance()); }},
        {"friendsScoresJsonData", [](GameApi& a) { return a.getLastFriendsScoresJsonData(); }},
        {"myFacebookUserId", [](GameApi& a) { return a.getMyFacebookUserId(); }},
        {"dailyWord", [](GameApi& a) { return a.getDailyWord(); }},
        {"sentence", [](GameApi& a) { return a.getSentence(); }},
    };
    auto reader = kReaders.find(name);
    if (reader != kReaders.end()) return reader->second(api);
    if (name.rfind("item_", 0) == 0) {
        // The five characters of the prefix are cut off, so "item_3" asks for item number 3. The
        // rest must start with a number, because std::stoi throws otherwise.
        return std::to_string(api.getItemCount(static_cast<VirtualGoodItem>(std::stoi(name.substr(5)))));
    }
    if (name.rfind("mission_", 0) == 0) {
        // Missions are found by comparing names, which relies on their enum values running from 0
        // to kGameMissionCount - 1 without gaps.
        for (int i = 0; i < kGameMissionCount; ++i) {
            const GameMission mission = static_cast<GameMission>(i);
            if (api.getMissionEnumName(mission) == name.substr(8)) return boolText(api.getMissionPassed(mission));
        }
    }
    // An unknown setting or mission gives a text that no reader of a flag or number returns, so a
    // misspelt name shows up in the driver.
    return "?";
}

// One shape for all operations, so that a single native method can serve them; each operation
// reads only the fields it needs.
struct Arguments {
    std::string a;
    std::string b;
    int n;
};

// The result says whether the operation's name is known, not whether the operation itself
// succeeded.
bool callGameApi(const std::string& operation, const Arguments& x)
{
    GameApi& api = *GameApi::sharedGameApi();
    static const std::map<std::string, std::function<void(GameApi&, const Arguments&)>> kOperations = {
        {"showFullScreenAd", [](GameApi& a, const Arguments&) { a.showFullScreenAd(); }},
        {"facebookLogout", [](GameApi& a, const Arguments&) { a.facebookLogout(); }},
        {"shareFacebookText", [](GameApi& a, const Arguments& x) { a.shareFacebookText(x.a); }},
        {"postHighScore", [](GameApi& a, const Arguments& x) { a.postHighScore(x.n); }},
        {"getFacebookFriendsScoreAsynchInternal",
         [](GameApi& a, const Arguments& x) { a.getFacebookFriendsScoreAsynchInternal(x.n != 0); }},
        {"getFacebookFriendsScoreAsynch",
         [](GameApi& a, const Arguments& x) { a.getFacebookFriendsScoreAsynch(&gFriends, x.n != 0); }},
        {"clearFacebookFriendsScoresCallback",
         [](GameApi& a, const Arguments&) { a.clearFacebookFriendsScoresCallback(); }},
        {"inviteFriend", [](GameApi& a, const Arguments& x) { a.inviteFriend(x.a, x.b); }},
        {"inviteFriends", [](GameApi& a, const Arguments&) { a.inviteFriends(); }},
        {"initializeStore", [](GameApi& a, const Arguments&) { a.initializeStore(); }},
        {"requestPurchaseSku", [](GameApi& a, const Arguments& x) { a.requestPurchaseSku(x.a); }},
        {"purchaseCoinsVirtualGood",
         [](GameApi& a, const Arguments& x) {
             // The number is cast without a range check, so a driver can also pass items that do
             // not exist.
             a.purchaseCoinsVirtualGood(static_cast<VirtualGoodItem>(x.n));
         }},
        {"logEvent", [](GameApi& a, const Arguments& x) { a.logEvent(x.a); }},
        {"logEventStart", [](GameApi& a, const Arguments& x) { a.logEventStart(x.a); }},
        {"logEventEnd", [](GameApi& a, const Arguments& x) { a.logEventEnd(x.a); }},
        {"setValueForKey", [](GameApi& a, const Arguments& x) { a.setValueForKey(x.a, x.b); }},
        {"openFacebookFanPage", [](GameApi& a, const Arguments&) { a.openFacebookFanPage(); }},
        {"watchYoutubeTrailer", [](GameApi& a, const Arguments&) { a.watchYoutubeTrailer(); }},
        {"installNibbetNuts", [](GameApi& a, const Arguments&) { a.installNibbetNuts(); }},
        {"installNibbetNutsSeasons", [](GameApi& a, const Arguments&) { a.installNibbetNutsSeasons(); }},
        {"installZandoo", [](GameApi& a, const Arguments&) { a.installZandoo(); }},
        {"showRateApp", [](GameApi& a, const Arguments&) { a.showRateApp(); }},
        {"setStoreCallback",
         [](GameApi& a, const Arguments& x) { a.setStoreCallback(x.n ? &gStore : nullptr); }},
        {"setCoinsBalance", [](GameApi& a, const Arguments& x) { a.setCoinsBalance(x.n); }},
        {"setSoundsOn", [](GameApi& a, const Arguments& x) { a.setSoundsOn(x.n != 0); }},
        {"setItemCount",
         [](GameApi& a, const Arguments& x) {
             // The count takes up n, so the item number travels as text in a: a "2" with n 5 sets
             // item 2 to a count of 5.
             a.setItemCount(static_cast<VirtualGoodItem>(std::stoi(x.a)), x.n);
         }},
    };
    auto found = kOperations.find(operation);
    if (found == kOperations.end()) return false;
    found->second(api, x);
    return true;
}

std::string hex(const std::string& bytes)
{
    std::string out;
    // Two digits and the terminating zero that snprintf writes.
    char digits[3];
    // As unsigned char, a byte such as 0xf0 prints as "f0"; a negative char would be widened to a
    // longer number.
    for (unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        out += digits;
    }
    return out;
}

std::string unhex(const std::string& digits)
{
    std::string out;
    // Takes two digits at a time, so "4142" becomes "AB". A single digit left at the end is
    // ignored.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    }
    return out;
}

// Uses the bridge's own conversion, so texts reach the drivers in the same way as the game's texts
// do.
jstring javaText(JNIEnv* env, const std::string& text)
{
    return JavaString::newString(env, text);
}

// Empties the buffer while returning its content, so each call yields only what was added since
// the last one. For gLog the caller must hold gLogMutex.
std::string take(std::string& buffer)
{
    std::string taken;
    taken.swap(buffer);
    return taken;
}

} // namespace

// The JVM finds a native method by this exported name, made of package, class and method. Renaming
// the Java class or method therefore means changing the macro or the hook.
#define HOOK(name) JNIEXPORT JNICALL Java_com_velmora_hoplark_BridgeTest_##name
// The same functions are needed again under the other driver's class name, as each Java class
// looks up its own natives.
#define MISSING_GETTER_HOOK(name) JNIEXPORT JNICALL Java_com_velmora_hoplark_MissingGetterTest_##name

extern "C" {

// Lines logged before this call are not collected, so a driver calls it before the step it wants
// to watch.
void HOOK(startLogCapture)(JNIEnv*, jclass)
{
    engine::setLogSink(&collectLog);
}

jstring HOOK(takeLog)(JNIEnv* env, jclass)
{
    // Held until the text is taken, so a line logged meanwhile goes entirely into the next answer.
    std::lock_guard<std::mutex> lock(gLogMutex);
    return javaText(env, take(gLog));
}

jstring HOOK(takeEvents)(JNIEnv* env, jclass)
{
    return javaText(env, take(gEvents));
}

jboolean HOOK(callGameApi)(JNIEnv* env, jclass, jstring operation, jstring a, jstring b, jint n)
{
    // The Java strings are converted to UTF-8 copies first, so the operations never deal with JNI
    // references.
    Arguments x{JavaString::toUtf8(env, a), JavaString::toUtf8(env, b), static_cast<int>(n)};
    return callGameApi(JavaString::toUtf8(env, operation), x) ? JNI_TRUE : JNI_FALSE;
}

jstring HOOK(readSetting)(JNIEnv* env, jclass, jstring name)
{
    return javaText(env, readSetting(JavaString::toUtf8(env, name)));
}

// The stored value as GameApi reads it, or null when nothing is stored.
jstring HOOK(rawValue)(JNIEnv* env, jclass, jstring key)
{
    std::string value;
    if (!GameApi::sharedGameApi()->getValueForKey(JavaString::toUtf8(env, key), value)) return nullptr;
    return javaText(env, value);
}

// The UTF-8 bytes GameApi reads for `key`, in hex.
jstring HOOK(valueBytes)(JNIEnv* env, jclass, jstring key)
{
    std::string value;
    // The result is not looked at, so unlike rawValue this does not tell a missing key from an
    // empty value. Hex shows bytes that the conversion to a Java string could change.
    GameApi::sharedGameApi()->getValueForKey(JavaString::toUtf8(env, key), value);
    return javaText(env, hex(value));
}

// Stores raw bytes (given in hex), valid UTF-8 or not.
void HOOK(setBytes)(JNIEnv* env, jclass, jstring key, jstring hexValue)
{
    // The bytes travel as hex because a Java string cannot carry invalid UTF-8 through the
    // conversion unchanged.
    GameApi::sharedGameApi()->setValueForKey(JavaString::toUtf8(env, key),
                                             unhex(JavaString::toUtf8(env, hexValue)));
}

jstring HOOK(storeItem)(JNIEnv* env, jclass, jstring sku)
{
    StoreItemData data = GameApi::sharedGameApi()->getStoreItemData(JavaString::toUtf8(env, sku));
    // The fields are joined without escaping, so a driver that splits the text relies on no field
    // containing the separator.
    return javaText(env, data.mSku + "|" + data.mText1 + "|" + data.mText2 + "|" + data.mPrice);
}

// Runs the main loop on the calling thread, each frame with the same dt, so game time passes only
// when the driver asks. Zero or fewer frames do nothing.
void HOOK(stepFrames)(JNIEnv*, jclass, jint frames, jfloat dt)
{
    for (jint i = 0; i < frames; ++i)
        engine::Director::getInstance()->mainLoop(dt);
}

// A driver can compare the count before and after a step to see whether engine objects were left
// behind.
jint HOOK(liveObjects)(JNIEnv*, jclass)
{
    return static_cast<jint>(engine::Ref::liveObjectCount());
}

jstring HOOK(winSize)(JNIEnv* env, jclass)
{
    const engine::Size& size = engine::Director::getInstance()->getWinSize();
    // The casts drop fractions, so 480.5 by 320 is reported as "480x320".
    return javaText(env, std::to_string(static_cast<int>(size.width)) + "x" +
                             std::to_string(static_cast<int>(size.height)));
}

// Installs the same sink as the BridgeTest hook, so both drivers would fill and empty one shared
// buffer.
void MISSING_GETTER_HOOK(startLogCapture)(JNIEnv*, jclass)
{
    engine::setLogSink(&collectLog);
}

jstring MISSING_GETTER_HOOK(takeLog)(JNIEnv* env, jclass)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    return javaText(env, take(gLog));
}

// Gives the second driver the same setting names and the same "?" for unknown ones.
jstring MISSING_GETTER_HOOK(readSetting)(JNIEnv* env, jclass, jstring name)
{
    return javaText(env, readSetting(JavaString::toUtf8(env, name)));
}

// Shares the operation table with BridgeTest, so an operation added there is available to both
// drivers.
jboolean MISSING_GETTER_HOOK(callGameApi)(JNIEnv* env, jclass, jstring operation, jstring a, jstring b,
                                          jint n)
{
    Arguments x{JavaString::toUtf8(env, a), JavaString::toUtf8(env, b), static_cast<int>(n)};
    return callGameApi(JavaString::toUtf8(env, operation), x) ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
