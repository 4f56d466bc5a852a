package com.velmora.hoplark;

import java.util.HashMap;
import java.util.Map;

/** An activity without getValueForKey: the library's reads find no store. */
public final class GameActivity {
    static final Map<String, String> store = new HashMap<>();

    private GameActivity() {}

    public static void setValueForKey(String key, String value) { store.put(key, value); }
}
