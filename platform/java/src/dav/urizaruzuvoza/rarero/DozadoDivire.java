package dav.urizaruzuvoza.rarero;

import java.util.Map;
import org.eggpaint.app.Device;
import org.eggpaint.app.Journal;

/** The second analytics service's client. */
public final class DozadoDivire {
    private static final String NAME = "DozadoDivire";

    private DozadoDivire() {}

    public static boolean setAppVersion(String version) {
        Journal.record(NAME, "setAppVersion", version);
        return version != null && !version.isEmpty();
    }

    public static String getFlurryAgentVersion() {
        Journal.record(NAME, "getFlurryAgentVersion");
        return Device.get("flurryAgentVersion");
    }

    public static void setShowErrorInLogEnabled(boolean on) {
        Journal.record(NAME, "setShowErrorInLogEnabled", on);
    }

    public static void setDebugLogEnabled(boolean on) {
        Journal.record(NAME, "setDebugLogEnabled", on);
    }

    public static void setEventLoggingEnabled(boolean on) {
        Journal.record(NAME, "setEventLoggingEnabled", on);
    }

    public static void setSecureTransportEnabled(boolean on) {
        Journal.record(NAME, "setSecureTransportEnabled", on);
    }

    public static void setCrashReportingEnabled(boolean on) {
        Journal.record(NAME, "setCrashReportingEnabled", on);
    }

    public static void setLogLevel(int level) {
        Journal.record(NAME, "setLogLevel", level);
    }

    public static void setSessionContinueSeconds(int seconds) {
        Journal.record(NAME, "setSessionContinueSeconds", seconds);
    }

    public static void startSession(String key) {
        Journal.record(NAME, "startSession", key);
    }

    public static void setUserID(String id) {
        Journal.record(NAME, "setUserID", id);
    }

    public static void setUserID(int age) {
        Journal.record(NAME, "setUserID", age);
    }

    public static void logEvent(String event) {
        Journal.record(NAME, "logEvent", event);
    }

    public static void logEvent(String event, boolean timed) {
        Journal.record(NAME, "logEvent", event, timed);
    }

    public static void logEvent(String event, Map<?, ?> parameters) {
        Journal.record(NAME, "logEvent", event, parameters);
    }

    public static void logEvent(String event, Map<?, ?> parameters, boolean timed) {
        Journal.record(NAME, "logEvent", event, parameters, timed);
    }

    public static void endTimedEvent(String event) {
        Journal.record(NAME, "endTimedEvent", event);
    }

    public static void endTimedEvent(String event, Map<?, ?> parameters) {
        Journal.record(NAME, "endTimedEvent", event, parameters);
    }

    public static void setLatitude(double latitude, double longitude, float horizontal, float vertical) {
        Journal.record(NAME, "setLatitude", latitude, longitude, horizontal, vertical);
    }

    public static void logError(String id, String message, String detail) {
        Journal.record(NAME, "logError", id, message, detail);
    }
}
