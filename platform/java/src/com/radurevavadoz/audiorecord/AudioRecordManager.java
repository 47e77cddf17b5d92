package com.radurevavadoz.audiorecord;

import org.eggpaint.app.Device;
import org.eggpaint.app.Journal;
import org.eggpaint.engine.MainThread;

/** The microphone recorder; reports the end of a recording on the main thread. */
public final class AudioRecordManager {
    private static final String NAME = "AudioRecordManager";
    private static float volume = 1.0f;

    private AudioRecordManager() {}

    public static boolean startRecording_(float seconds) {
        Journal.record(NAME, "startRecording_", seconds);
        return begin(seconds);
    }

    public static boolean startRecordingWithFilename_(float seconds, String path) {
        Journal.record(NAME, "startRecordingWithFilename_", seconds, path);
        if (path == null || path.isEmpty()) return false;
        return begin(seconds);
    }

    private static boolean begin(float seconds) {
        if (!Device.getBool("microphone") || !(seconds > 0)) return false;
        MainThread.after(seconds, () -> AudioRecordEventHandlerBridge.callRecordingEnd(0));
        return true;
    }

    public static void stopRecording_() {
        Journal.record(NAME, "stopRecording_");
    }

    public static int playRecord_(int id) {
        Journal.record(NAME, "playRecord_", id);
        return -1;
    }

    public static void stopRecord_(int id) {
        Journal.record(NAME, "stopRecord_", id);
    }

    public static boolean deleteRecord_(int id) {
        Journal.record(NAME, "deleteRecord_", id);
        return false;
    }

    public static synchronized void setVolume_(float value) {
        Journal.record(NAME, "setVolume_", value);
        volume = value;
    }

    public static synchronized float getVolume_() {
        Journal.record(NAME, "getVolume_");
        return volume;
    }
}
