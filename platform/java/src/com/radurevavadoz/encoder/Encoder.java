package com.radurevavadoz.encoder;

import org.eggpaint.app.Journal;

/** A video encoder taking YUV frames; refuses frames before it is started. */
public final class Encoder {
    private static final String NAME = "Encoder";
    /** The planar YUV 4:2:0 colour format of the phone's codec list. */
    public static final int COLOR_FORMAT_YUV420_PLANAR = 19;

    private final int width;
    private final int height;
    private boolean recording;

    public Encoder(int width, int height) {
        Journal.record(NAME, "<init>", width, height);
        if (width <= 0 || height <= 0) throw new IllegalArgumentException("bad size");
        this.width = width;
        this.height = height;
    }

    public void startRecording(String path) {
        Journal.record(NAME, "startRecording", path);
        if (path == null || path.isEmpty()) throw new IllegalArgumentException("no path");
        recording = true;
    }

    public void writeFrame(long time, byte[] frame) {
        Journal.record(NAME, "writeFrame", time, frame);
        if (!recording) throw new IllegalStateException("not recording");
        if (frame == null || frame.length < width * height * 3 / 2) {
            throw new IllegalArgumentException("short frame");
        }
    }

    public int getColorFormat() {
        Journal.record(NAME, "getColorFormat");
        return COLOR_FORMAT_YUV420_PLANAR;
    }

    public void stopRecording() {
        Journal.record(NAME, "stopRecording");
        recording = false;
    }
}
