package ror.uroziridizeza.vazedureva;

import java.util.Map;
import org.eggpaint.app.Journal;

/** The analytics service's client: screens, events and custom dimensions. */
public final class DiduduzeriDuriru {
    private static final String NAME = "DiduduzeriDuriru";

    private DiduduzeriDuriru() {}

    public static void screenFlow(String screen) {
        Journal.record(NAME, "screenFlow", screen);
    }

    public static void tagEvent(String event) {
        Journal.record(NAME, "tagEvent", event);
    }

    public static void tagEvent(String event, Map<?, ?> attributes) {
        Journal.record(NAME, "tagEvent", event, attributes);
    }

    public static void tagEvent(String event, String key, int value) {
        Journal.record(NAME, "tagEvent", event, key, value);
    }

    public static void tagEvent(String event, String key) {
        Journal.record(NAME, "tagEvent", event, key);
    }

    public static void tagEvent(String event, String key, String value) {
        Journal.record(NAME, "tagEvent", event, key, value);
    }

    public static void setDimension(String value, int index) {
        Journal.record(NAME, "setDimension", value, index);
    }

    public static void rmDimension(int index) {
        Journal.record(NAME, "rmDimension", index);
    }

    public static void runTimeEvent() {
        Journal.record(NAME, "runTimeEvent");
    }

    public static void endTimeEvent() {
        Journal.record(NAME, "endTimeEvent");
    }
}
