package org.eggpaint.app;

/** Loads the game's native library the way the app's activity does. */
public final class NativeLibrary {
    private NativeLibrary() {}

    public static void load(String path) {
        System.load(path);
    }
}
