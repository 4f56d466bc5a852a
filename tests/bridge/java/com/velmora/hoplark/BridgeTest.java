package com.velmora.hoplark;

import java.util.Arrays;
import java.util.List;

/**
 * Drives the native library inside a real Java VM: every call the library makes into the
 * activity, every answer the activity gives, the 0.1 s main-thread hand-off of purchase
 * reports, strings in both directions and a throwing activity.
 *
 * Arguments: the path of libhoplark.so, then of the test hooks' library. Exit code 0 when
 * every check passes.
 */
public final class BridgeTest {
    private static int failures = 0;
    private static int checks = 0;

    // Test hooks (tests/bridge/jni), working on the library's GameApi and engine.
    static native void startLogCapture();
    static native String takeLog();
    static native String takeEvents();
    static native boolean callGameApi(String operation, String a, String b, int n);
    static native String readSetting(String name);
    static native String rawValue(String key);
    static native String valueBytes(String key);
    static native void setBytes(String key, String hexValue);
    static native String storeItem(String sku);
    static native void stepFrames(int frames, float dt);
    static native int liveObjects();
    static native String winSize();

    private BridgeTest() {}

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        startLogCapture();

        freshInstallReadsDefaults();
        storedValuesCrossBothWays();
        everyOutgoingCallReachesTheActivity();
        stringsCrossAsUnicode();
        aThrowingActivityLeavesNoPendingException();
        friendsScoresAnswers();
        storeAnswers();
        purchaseReportsAreHandedToTheMainThread();
        rendererStartUp();

        System.out.println(checks + " checks, " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) {
            ++failures;
            System.out.println("FAIL: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
              what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    private static void reset() {
        GameActivity.store.clear();
        GameActivity.calls.clear();
        GameActivity.throwFrom = null;
        takeLog();
        takeEvents();
    }

    private static void call(String operation, String a, String b, int n) {
        check(callGameApi(operation, a, b, n), "the hooks know " + operation);
    }

    private static void call(String operation) { call(operation, "", "", 0); }

    private static void freshInstallReadsDefaults() {
        reset();
        String[][] defaults = {
            {"showRate", "true"}, {"useFacebook", "false"}, {"askUseFacebook", "true"},
            {"showTutorial", "true"}, {"soundsOn", "true"}, {"musicOn", "true"},
            {"gamesPlayed", "0"}, {"itemsBought", "0"}, {"animalsSaved", "0"},
            {"longestDistance", "0"}, {"totalDistance", "0"}, {"highScore", "0"},
            {"highScoreFlappy", "0"}, {"coinsBalance", "1000"}, {"friendsScoresJsonData", ""},
            {"myFacebookUserId", ""}, {"dailyWord", ""}, {"sentence", ""},
            {"item_15", "5"}, {"item_17", "3"}, {"item_27", "2"}, {"item_16", "0"},
            {"mission_eMissionRun100Meters", "false"},
        };
        for (String[] entry : defaults) {
            checkEquals(entry[1], readSetting(entry[0]), "fresh " + entry[0]);
        }
        checkEquals(defaults.length, GameActivity.calls.size(), "one read per access");
        checkEquals("getValueForKey coinsBalance", GameActivity.calls.get(13), "the key read");
        check(GameActivity.store.isEmpty(), "reading writes nothing");
    }

    private static void storedValuesCrossBothWays() {
        reset();
        call("setCoinsBalance", "", "", 1234);
        call("setSoundsOn", "", "", 0);
        call("setItemCount", "15", "", 0);
        checkEquals("1234", GameActivity.store.get("coinsBalance"), "long written with %ld");
        checkEquals("false", GameActivity.store.get("soundsOn"), "bool written as text");
        checkEquals("0", GameActivity.store.get("item_15"), "item count written");
        checkEquals("0", readSetting("item_15"), "a stored zero is not the default");

        GameActivity.store.put("gamesPlayed", "12");
        checkEquals("12", readSetting("gamesPlayed"), "int read from Java");
        GameActivity.store.put("gamesPlayed", "13");
        checkEquals("13", readSetting("gamesPlayed"), "nothing cached");
        GameActivity.store.put("soundsOn", "TRUE");
        checkEquals("true", readSetting("soundsOn"), "a damaged bool reads its default");
        GameActivity.store.put("coinsBalance", "lots");
        checkEquals("1000", readSetting("coinsBalance"), "a damaged long reads its default");
        check(takeLog().contains("is not a long"), "a damaged value is logged");

        checkEquals(null, rawValue("never written"), "null from Java is nothing stored");
        GameActivity.store.put("empty", "");
        checkEquals("", rawValue("empty"), "an empty text is a stored value");
        GameActivity.store.put("coinsBalance", "");
        checkEquals("1000", readSetting("coinsBalance"), "an empty balance reads the starting coins");
    }

    private static void everyOutgoingCallReachesTheActivity() {
        Object[][] cases = {
            {"showFullScreenAd", "", "", 0, "showFullScreenAd"},
            {"facebookLogout", "", "", 0, "facebookLogout"},
            {"shareFacebookText", "I ran 300 m", "", 0, "facebookShareText I ran 300 m"},
            {"postHighScore", "", "", -42, "facebookPostScore -42"},
            {"postHighScore", "", "", Integer.MAX_VALUE, "facebookPostScore 2147483647"},
            {"getFacebookFriendsScoreAsynchInternal", "", "", 1, "facebookGetFriendsScoresAsynch true"},
            {"getFacebookFriendsScoreAsynchInternal", "", "", 0, "facebookGetFriendsScoresAsynch false"},
            {"inviteFriend", "1002", "I challenge you", 0, "facebookSendFriendRequest 1002 I challenge you"},
            {"inviteFriends", "", "", 0, "facebookSendFriendsRequest"},
            {"initializeStore", "", "", 0, "loadStore"},
            {"requestPurchaseSku", "coins_250", "", 0, "purchaseItem coins_250"},
            {"logEvent", "gameStarted", "", 0, "logEvent gameStarted"},
            {"logEventStart", "viewStore", "", 0, "logEventStart viewStore"},
            {"logEventEnd", "viewStore", "", 0, "logEventEnd viewStore"},
            {"setValueForKey", "dailyWord", "MOO", 0, "setValueForKey dailyWord MOO"},
            {"openFacebookFanPage", "", "", 0, "openFacebookFanPage"},
            {"watchYoutubeTrailer", "", "", 0, "watchYoutubeTrailer"},
            {"installNibbetNuts", "", "", 0, "installNibbetNuts"},
            {"installNibbetNutsSeasons", "", "", 0, "installNibbetNutsSeasons"},
            {"installZandoo", "", "", 0, "installZandoo"},
            {"showRateApp", "", "", 0, "showRateApp"},
        };
        for (Object[] c : cases) {
            reset();
            call((String) c[0], (String) c[1], (String) c[2], (Integer) c[3]);
            checkEquals(List.of((String) c[4]), GameActivity.calls, (String) c[0]);
        }
        reset();
        call("purchaseCoinsVirtualGood", "", "", 8);
        checkEquals(Arrays.asList("logEvent buyCoinPack_coins_500", "purchaseItem coins_500"), GameActivity.calls,
                    "buying a coin pack");
    }

    private static void stringsCrossAsUnicode() {
        reset();
        GameActivity.store.put("fromJava", "\uD83D\uDC04 mu\u00e9");
        checkEquals("f09f9084206d75c3a9", valueBytes("fromJava"), "Java to UTF-8, 4-byte character included");
        GameActivity.store.put("lone", "\uD800x");
        checkEquals("efbfbd78", valueBytes("lone"), "a lone surrogate becomes U+FFFD");

        setBytes("toJava", "f09f9084206d75c3a9");
        checkEquals("\uD83D\uDC04 mu\u00e9", GameActivity.store.get("toJava"), "UTF-8 to Java");
        setBytes("bad", "61ff62");
        checkEquals("a\uFFFDb", GameActivity.store.get("bad"), "a byte that is not UTF-8 becomes U+FFFD");
        setBytes("cut", "61f09f");
        String cut = GameActivity.store.get("cut");
        check(cut != null && cut.startsWith("a\uFFFD") && !cut.contains("\u0000"), "a cut-off sequence: " + cut);
    }

    private static void aThrowingActivityLeavesNoPendingException() {
        reset();
        GameActivity.throwFrom = "logEvent";
        call("logEvent", "boom", "", 0);
        check(takeLog().contains("JNI: logEvent threw an exception"), "the exception is logged");
        GameActivity.throwFrom = null;
        call("logEvent", "after", "", 0);
        checkEquals(Arrays.asList("logEvent boom", "logEvent after"), GameActivity.calls, "calls go on");

        GameActivity.store.put("coinsBalance", "5");
        GameActivity.throwFrom = "getValueForKey";
        checkEquals("1000", readSetting("coinsBalance"), "a throwing store reads as empty");
        GameActivity.throwFrom = null;
        checkEquals("5", readSetting("coinsBalance"), "and reads again afterwards");
    }

    private static void friendsScoresAnswers() {
        reset();
        call("getFacebookFriendsScoreAsynch", "", "", 1);
        checkEquals(List.of("facebookGetFriendsScoresAsynch true"), GameActivity.calls, "friends request");
        GameActivity.facebookGetFriendsCompleted("1001", "{\"data\":[{\"name\":\"\uD83D\uDC04\"}]}");
        checkEquals("friends complete 1001 {\"data\":[{\"name\":\"\uD83D\uDC04\"}]}\n", takeEvents(),
                    "the answer reaches the listener");
        String log = takeLog();
        check(log.contains("JNI: Java_com_velmora_hoplark_GameActivity_facebookGetFriendsCompleted\n"),
              "the native logs its name");
        check(log.contains("JNI User Id IS: 1001\n"), "the user id is logged");
        check(log.contains("JNI JSON IS: {\"data\""), "the JSON is logged");

        GameActivity.facebookGetFriendsError();
        GameActivity.facebookGetFriendsCompleted("1001", "late");
        checkEquals("", takeEvents(), "answers after the first are dropped");
        check(takeLog().contains("JNI: Java_com_velmora_hoplark_GameActivity_facebookGetFriendsError\n"),
              "the error native logs its name");

        call("getFacebookFriendsScoreAsynch", "", "", 1);
        GameActivity.facebookGetFriendsError();
        checkEquals("friends failed\n", takeEvents(), "a failure reaches the listener");

        call("getFacebookFriendsScoreAsynch", "", "", 1);
        call("clearFacebookFriendsScoresCallback");
        GameActivity.facebookGetFriendsCompleted("1001", "{}");
        checkEquals("", takeEvents(), "a cleared listener hears nothing");

        call("getFacebookFriendsScoreAsynch", "", "", 1);
        GameActivity.facebookGetFriendsCompleted(null, null);
        checkEquals("friends complete  \n", takeEvents(), "null strings arrive empty");
    }

    private static void storeAnswers() {
        reset();
        call("setStoreCallback", "", "", 1);
        GameActivity.updateStoreItem("coins_100", "100 Coins", "A handful", "$0.99");
        checkEquals("coins_100|100 Coins|A handful|$0.99", storeItem("coins_100"), "a reported product");
        GameActivity.updateStoreItem("coins_100", "Coins", "Handful", "0,99 \u20ac");
        checkEquals("coins_100|Coins|Handful|0,99 \u20ac", storeItem("coins_100"), "the last report wins");
        checkEquals("|||", storeItem("never_reported"), "an unreported product is empty");
        String log = takeLog();
        check(log.contains("JNI: Java_com_velmora_hoplark_GameActivity_updateStoreItem\n"), "update logs its name");
        check(log.contains("updateStoreItem coins_100 $0.99\n"), "update logs the product and price");

        GameActivity.onStoreLoaded();
        GameActivity.onStoreError();
        checkEquals("store loaded\nstore error\n", takeEvents(), "store state reaches the shop");
        check(!takeLog().contains("JNI:"), "the store state natives log nothing");

        GameActivity.store.put("coinsBalance", "10");
        GameActivity.consumeStoreItem("coins_40000");
        checkEquals("40010", GameActivity.store.get("coinsBalance"), "a consumed pack is credited");
        checkEquals("store purchased 13\n", takeEvents(), "and reported to the open shop");
        check(GameActivity.calls.contains("logEvent buyCoinPackCompleted_coins_40000"), "and logged as an event");
        check(takeLog().contains("JNI: Java_com_velmora_hoplark_GameActivity_consumeStoreItem\n"),
              "consume logs its name");

        GameActivity.consumeStoreItem("gold_bar");
        checkEquals("40010", GameActivity.store.get("coinsBalance"), "an unknown product credits nothing");
        checkEquals("store purchased 0\n", takeEvents(), "and is reported as no good");

        call("setStoreCallback", "", "", 0);
        GameActivity.consumeStoreItem("coins_100");
        checkEquals("40110", GameActivity.store.get("coinsBalance"), "credited with the shop closed");
        GameActivity.onStoreLoaded();
        checkEquals("", takeEvents(), "nothing reaches a closed shop");
    }

    private static void purchaseReportsAreHandedToTheMainThread() {
        reset();
        call("setStoreCallback", "", "", 1);
        stepFrames(1, 0.f); // the engine's own objects exist from here on
        int before = liveObjects();
        GameActivity.itemPurchasedError("coins_250");
        checkEquals("", takeEvents(), "no report during the native call");
        checkEquals(before + 1, liveObjects(), "one hand-off is alive");
        stepFrames(1, 0.05f);
        checkEquals("", takeEvents(), "no report before 0.1 s");
        stepFrames(1, 0.06f);
        checkEquals("store purchaseError 7\n", takeEvents(), "the error reaches the shop after 0.1 s");
        stepFrames(5, 0.1f);
        checkEquals("", takeEvents(), "exactly once");
        checkEquals(before, liveObjects(), "the hand-off is freed");
        check(takeLog().contains("JNI: Java_com_velmora_hoplark_GameActivity_itemPurchasedError\n"),
              "the error native logs its name");

        GameActivity.store.put("coinsBalance", "10");
        GameActivity.itemPurchased("coins_250");
        checkEquals(before + 1, liveObjects(), "one hand-off is alive");
        stepFrames(4, 0.05f);
        checkEquals("", takeEvents(), "a purchase itself tells the shop nothing");
        checkEquals("10", GameActivity.store.get("coinsBalance"), "and credits nothing");
        checkEquals(before, liveObjects(), "the hand-off is freed");
        check(takeLog().contains("JNI: Java_com_velmora_hoplark_GameActivity_itemPurchased\n"),
              "the purchase native logs its name");
        call("setStoreCallback", "", "", 0);
    }

    private static void rendererStartUp() {
        reset();
        GameRenderer.nativeInit(1280, 720);
        checkEquals("1280x720", winSize(), "the first surface sizes the view");
        check(!takeLog().contains("no application object to start"), "the first surface starts the game");
        GameRenderer.nativeInit(640, 360);
        checkEquals("1280x720", winSize(), "a later surface only restores the context");
    }
}
