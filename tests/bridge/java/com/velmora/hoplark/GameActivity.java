package com.velmora.hoplark;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Stand-in for the game's Java activity: the static methods the native library calls, a
 * key-value store in a map, and a record of every call ("purchaseItem coins_100"). A method
 * named in {@link #throwFrom} throws instead of answering.
 */
public final class GameActivity {
    static final Map<String, String> store = new HashMap<>();
    static final List<String> calls = new ArrayList<>();
    static String throwFrom = null;

    private GameActivity() {}

    private static void record(String method, Object... arguments) {
        StringBuilder call = new StringBuilder(method);
        for (Object argument : arguments) call.append(' ').append(argument);
        calls.add(call.toString());
        if (method.equals(throwFrom)) throw new IllegalStateException(method + " fails on purpose");
    }

    public static void showFullScreenAd() { record("showFullScreenAd"); }
    public static void facebookLogout() { record("facebookLogout"); }
    public static void facebookShareText(String text) { record("facebookShareText", text); }
    public static void facebookPostScore(int score) { record("facebookPostScore", score); }
    public static void facebookGetFriendsScoresAsynch(boolean flag) { record("facebookGetFriendsScoresAsynch", flag); }
    public static void facebookSendFriendRequest(String userId, String message) {
        record("facebookSendFriendRequest", userId, message);
    }
    public static void facebookSendFriendsRequest() { record("facebookSendFriendsRequest"); }
    public static void loadStore() { record("loadStore"); }
    public static void purchaseItem(String sku) { record("purchaseItem", sku); }
    public static void logEvent(String name) { record("logEvent", name); }
    public static void logEventStart(String name) { record("logEventStart", name); }
    public static void logEventEnd(String name) { record("logEventEnd", name); }

    public static String getValueForKey(String key) {
        record("getValueForKey", key);
        return store.get(key);
    }

    public static void setValueForKey(String key, String value) {
        record("setValueForKey", key, value);
        store.put(key, value);
    }

    public static void openFacebookFanPage() { record("openFacebookFanPage"); }
    public static void watchYoutubeTrailer() { record("watchYoutubeTrailer"); }
    public static void installNibbetNuts() { record("installNibbetNuts"); }
    public static void installNibbetNutsSeasons() { record("installNibbetNutsSeasons"); }
    public static void installZandoo() { record("installZandoo"); }
    public static void showRateApp() { record("showRateApp"); }

    // Answers of the activity, handled by the native library.
    public static native void facebookGetFriendsCompleted(String userId, String json);
    public static native void facebookGetFriendsError();
    public static native void consumeStoreItem(String sku);
    public static native void updateStoreItem(String sku, String text1, String text2, String price);
    public static native void onStoreLoaded();
    public static native void onStoreError();
    public static native void itemPurchased(String sku);
    public static native void itemPurchasedError(String sku);
}
