package org.eggpaint.app;

/** The native side's answers to asynchronous requests of {@link HelperExt}. */
public final class HandlerExt {
    private HandlerExt() {}

    public static native void callSuccess();

    public static native void callUnSuccess();

    public static native void videoFinished();

    public static native void dialogClick(int index);

    public static native void dialogOkClick();

    public static native void changeRect(int height);

    public static native void callbackJS(String url, long handle);
}
