package org.eggpaint.app;

/** Hands a taken picture (RGBA bytes) or a cancel to the native side. */
public final class CameraEventHandlerBridge {
    private CameraEventHandlerBridge() {}

    public static native void callSuccess(byte[] pixels, int width, int height);

    public static native void callCancel();
}
