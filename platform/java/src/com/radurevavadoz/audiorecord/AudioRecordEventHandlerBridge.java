package com.radurevavadoz.audiorecord;

/** Tells the native side that a recording ended. */
public final class AudioRecordEventHandlerBridge {
    private AudioRecordEventHandlerBridge() {}

    public static native void callRecordingEnd(int status);
}
