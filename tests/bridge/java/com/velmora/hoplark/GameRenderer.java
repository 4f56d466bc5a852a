package com.velmora.hoplark;

/** The renderer's start-up call into the native library. */
public final class GameRenderer {
    private GameRenderer() {}

    public static native void nativeInit(int width, int height);
}
