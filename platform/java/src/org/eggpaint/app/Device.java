package org.eggpaint.app;

import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Properties;

/**
 * The facts a phone would report about itself.  Defaults describe a
 * mid-range phone; the file named by the system property "eggpaint.device"
 * (a properties file) overrides them, and tests change single facts with
 * {@link #set}.
 */
public final class Device {
    private static final Properties facts = new Properties();

    static {
        reset();
    }

    private Device() {}

    /** Back to the defaults plus the device file, if one is configured. */
    public static synchronized void reset() {
        facts.clear();
        facts.setProperty("manufacturer", "Google");
        facts.setProperty("versionName", "1.0.0");
        facts.setProperty("androidVersion", "30");
        facts.setProperty("networkConnected", "true");
        facts.setProperty("dpi", "320");
        facts.setProperty("frameWidth", "1280");
        facts.setProperty("frameHeight", "720");
        facts.setProperty("inches", "5.0");
        facts.setProperty("language", "en");
        // Schemes of the apps installed on the phone; a URL opens when it starts with one.
        facts.setProperty("schemes", "http://,https://,mailto:,market://");
        facts.setProperty("testEnv", "false");
        facts.setProperty("languageOn", "false");
        facts.setProperty("languageDisplay", "");
        facts.setProperty("muted", "false");
        facts.setProperty("keyboardHeight", "400");
        facts.setProperty("dialogAnswer", "0");
        facts.setProperty("photoSaveAllowed", "true");
        facts.setProperty("hasCamera", "false");
        facts.setProperty("microphone", "true");
        facts.setProperty("flurryAgentVersion", "");
        // Seconds before a dialog, video, keyboard or mute answer comes back.
        facts.setProperty("answerDelay", "0.1");
        String file = System.getProperty("eggpaint.device");
        if (file != null && !file.isEmpty()) {
            try (InputStream in = new FileInputStream(file)) {
                facts.load(in);
            } catch (IOException e) {
                System.err.println("Device: cannot read " + file + ": " + e.getMessage());
            }
        }
    }

    public static synchronized void set(String key, String value) {
        facts.setProperty(key, value);
    }

    public static synchronized String get(String key) {
        return facts.getProperty(key, "");
    }

    public static boolean getBool(String key) {
        return Boolean.parseBoolean(get(key).trim());
    }

    public static int getInt(String key) {
        try {
            return Integer.parseInt(get(key).trim());
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    public static double getDouble(String key) {
        try {
            return Double.parseDouble(get(key).trim());
        } catch (NumberFormatException e) {
            return 0.0;
        }
    }

    /** True when the URL starts with the scheme of an installed app. */
    public static boolean opens(String url) {
        if (url == null || url.isEmpty()) return false;
        for (String scheme : get("schemes").split(",")) {
            String s = scheme.trim();
            if (!s.isEmpty() && url.startsWith(s)) return true;
        }
        return false;
    }
}
