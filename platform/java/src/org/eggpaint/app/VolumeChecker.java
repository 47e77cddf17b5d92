package org.eggpaint.app;

/** Reports the hardware mute switch to the native side. */
public final class VolumeChecker {
    private VolumeChecker() {}

    public static native void volumeCallback(int muted);
}
