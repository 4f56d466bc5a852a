package com.velmora.hoplark;

/**
 * With no "getValueForKey" in the activity, every stored read gives its default and logs
 * "Method getValueForKey not found!!!" once. Arguments as for BridgeTest.
 */
public final class MissingGetterTest {
    static native void startLogCapture();
    static native String takeLog();
    static native String readSetting(String name);
    static native boolean callGameApi(String operation, String a, String b, int n);

    private MissingGetterTest() {}

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        startLogCapture();
        int failures = 0;

        callGameApi("setCoinsBalance", "", "", 5);
        callGameApi("setSoundsOn", "", "", 0);
        if (!"5".equals(GameActivity.store.get("coinsBalance"))) {
            System.out.println("FAIL: writes still reach the activity");
            ++failures;
        }
        takeLog();
        String[][] reads = {{"coinsBalance", "1000"}, {"soundsOn", "true"}, {"item_15", "5"},
                            {"dailyWord", ""}, {"highScore", "0"}};
        for (String[] read : reads) {
            String value = readSetting(read[0]);
            if (!read[1].equals(value)) {
                System.out.println("FAIL: " + read[0] + " reads " + value + " instead of " + read[1]);
                ++failures;
            }
        }
        int logged = takeLog().split("Method getValueForKey not found!!!", -1).length - 1;
        if (logged != reads.length) {
            System.out.println("FAIL: " + logged + " lines for " + reads.length + " reads");
            ++failures;
        }
        System.out.println(failures == 0 ? "ok" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
