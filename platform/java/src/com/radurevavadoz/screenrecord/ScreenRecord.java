package com.radurevavadoz.screenrecord;

import org.eggpaint.app.Journal;

/**
 * The screen recorder.  Like the phone's, it refuses calls out of order by
 * throwing, so the native side's exception handling is exercised.
 */
public final class ScreenRecord {
    private static final String NAME = "ScreenRecord";
    private static boolean initialised;
    private static boolean recording;

    private ScreenRecord() {}

    public static synchronized void init(int width, int height) {
        Journal.record(NAME, "init", width, height);
        initialised = width > 0 && height > 0;
        recording = false;
    }

    public static synchronized void start(String path) {
        Journal.record(NAME, "start", path);
        if (!initialised) throw new IllegalStateException("not initialised");
        if (path == null || path.isEmpty()) throw new IllegalArgumentException("no path");
        recording = true;
    }

    public static synchronized void setPresentationTime(long milliseconds) {
        Journal.record(NAME, "setPresentationTime", milliseconds);
        if (!recording) throw new IllegalStateException("not recording");
    }

    public static synchronized void beforeFrame() {
        Journal.record(NAME, "beforeFrame");
        if (!recording) throw new IllegalStateException("not recording");
    }

    public static synchronized void afterFrame() {
        Journal.record(NAME, "afterFrame");
        if (!recording) throw new IllegalStateException("not recording");
    }

    public static synchronized void stop() {
        Journal.record(NAME, "stop");
        recording = false;
    }

    public static synchronized void pause() {
        Journal.record(NAME, "pause");
    }

    public static synchronized void resume() {
        Journal.record(NAME, "resume");
    }
}
