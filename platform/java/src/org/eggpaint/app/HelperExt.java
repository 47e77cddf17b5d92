package org.eggpaint.app;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Map;
import org.eggpaint.engine.MainThread;
import java.util.TreeMap;
import java.util.stream.Stream;

/**
 * The app's bridge class: every static method the native side calls.  Each
 * call is journaled; asynchronous requests answer through {@link HandlerExt},
 * {@link VolumeChecker} and {@link CameraEventHandlerBridge} after the
 * device's answer delay, on the main thread.
 */
public final class HelperExt {
    private static final String NAME = "HelperExt";

    private HelperExt() {}

    // Debug switches of test builds.

    public static boolean getTestEnvEnabled() {
        Journal.record(NAME, "getTestEnvEnabled");
        return Device.getBool("testEnv");
    }

    public static boolean getFlagByNumber(int number) {
        Journal.record(NAME, "getFlagByNumber", number);
        return Device.getBool("flag" + number);
    }

    public static boolean isLanguageOn() {
        Journal.record(NAME, "isLanguageOn");
        return Device.getBool("languageOn");
    }

    public static String initLanguageDisplay() {
        Journal.record(NAME, "initLanguageDisplay");
        return Device.get("languageDisplay");
    }

    public static void initVersionNumberDisplay() {
        Journal.record(NAME, "initVersionNumberDisplay");
    }

    public static void initMemoryDisplay() {
        Journal.record(NAME, "initMemoryDisplay");
    }

    public static void initFlagsDisplay() {
        Journal.record(NAME, "initFlagsDisplay");
    }

    public static String getValueForKey(String key, String group, String fallback) {
        Journal.record(NAME, "getValueForKey", key, group, fallback);
        String value = Device.get("value." + group + "." + key);
        return value.isEmpty() ? fallback : value;
    }

    // Links and device facts.

    public static boolean openUrl(String url) {
        Journal.record(NAME, "openUrl", url);
        return Device.opens(url);
    }

    public static boolean canOpenUrl(String url) {
        Journal.record(NAME, "canOpenUrl", url);
        return Device.opens(url);
    }

    public static String getManufacturer() {
        Journal.record(NAME, "getManufacturer");
        return Device.get("manufacturer");
    }

    public static String getVersionName() {
        Journal.record(NAME, "getVersionName");
        return Device.get("versionName");
    }

    public static boolean isNetworkConnected() {
        Journal.record(NAME, "isNetworkConnected");
        return Device.getBool("networkConnected");
    }

    public static int getAndroidVersion() {
        Journal.record(NAME, "getAndroidVersion");
        return Device.getInt("androidVersion");
    }

    public static double getInches() {
        Journal.record(NAME, "getInches");
        return Device.getDouble("inches");
    }

    public static void setAutotestingText(String text) {
        Journal.record(NAME, "setAutotestingText", text);
    }

    // Photos, dialogs, video.

    public static void saveImageToLibrary(String path) {
        Journal.record(NAME, "saveImageToLibrary", path);
        boolean saved = Device.getBool("photoSaveAllowed") && path != null && !path.isEmpty()
                && Files.isRegularFile(Paths.get(path));
        MainThread.later(saved ? HandlerExt::callSuccess : HandlerExt::callUnSuccess);
    }

    public static void showDialog(String title, String text, String button) {
        Journal.record(NAME, "showDialog", title, text, button);
        MainThread.later(HandlerExt::dialogOkClick);
    }

    public static void showDialog(String title, String text, String first, String second) {
        Journal.record(NAME, "showDialog", title, text, first, second);
        final int answer = Device.getInt("dialogAnswer");
        MainThread.later(() -> HandlerExt.dialogClick(answer));
    }

    public static void playVideo(String name) {
        Journal.record(NAME, "playVideo", name);
        MainThread.later(HandlerExt::videoFinished);
    }

    // Keyboard and hardware buttons.

    public static void setKeyboardType(int type) {
        Journal.record(NAME, "setKeyboardType", type);
        final int height = Device.getInt("keyboardHeight");
        MainThread.later(() -> HandlerExt.changeRect(height));
    }

    public static void closeKeyboard() {
        Journal.record(NAME, "closeKeyboard");
        MainThread.later(() -> HandlerExt.changeRect(0));
    }

    public static void isMuteHWButton() {
        Journal.record(NAME, "isMuteHWButton");
        final int muted = Device.getBool("muted") ? 1 : 0;
        MainThread.later(() -> VolumeChecker.volumeCallback(muted));
    }

    // Notifications.

    public static void presentLocalNotification(String title, String text, String key, String value,
                                                boolean repeat, int day, int hour, int minute, String sound) {
        Journal.record(NAME, "presentLocalNotification", title, text, key, value, repeat, day, hour, minute, sound);
    }

    public static void cancelLocalNotification(String key, String value) {
        Journal.record(NAME, "cancelLocalNotification", key, value);
    }

    // Files.

    /** Copies a file or folder of the packaged assets to a writable path. */
    public static boolean copyAssets(String from, String to) {
        Journal.record(NAME, "copyAssets", from, to);
        try {
            Path source = org.eggpaint.engine.EngineHelper.getAssetManager().resolve(from);
            if (source == null || !Files.exists(source)) return false;
            Path target = Paths.get(to);
            if (Files.isDirectory(source)) {
                try (Stream<Path> walk = Files.walk(source)) {
                    for (Path p : (Iterable<Path>) walk::iterator) {
                        Path dest = target.resolve(source.relativize(p).toString());
                        if (Files.isDirectory(p)) {
                            Files.createDirectories(dest);
                        } else {
                            Files.copy(p, dest, StandardCopyOption.REPLACE_EXISTING);
                        }
                    }
                }
            } else {
                if (target.getParent() != null) Files.createDirectories(target.getParent());
                Files.copy(source, target, StandardCopyOption.REPLACE_EXISTING);
            }
            return true;
        } catch (IOException | RuntimeException e) {
            return false;
        }
    }

    public static void replaceFile(String from, String to) {
        Journal.record(NAME, "replaceFile", from, to);
        try {
            Files.move(Paths.get(from), Paths.get(to), StandardCopyOption.REPLACE_EXISTING);
        } catch (IOException | RuntimeException e) {
            // The phone reports nothing back for this call.
        }
    }

    /** Replaces every key of the map by its value in the text file; written to a temporary and renamed. */
    public static boolean replaceInFile(String path, Map<?, ?> replacements) {
        Journal.record(NAME, "replaceInFile", path, replacements);
        try {
            Path file = Paths.get(path);
            String text = new String(Files.readAllBytes(file), StandardCharsets.UTF_8);
            TreeMap<String, String> ordered = new TreeMap<>();
            if (replacements != null) {
                for (Map.Entry<?, ?> e : replacements.entrySet()) {
                    ordered.put(String.valueOf(e.getKey()), String.valueOf(e.getValue()));
                }
            }
            for (Map.Entry<String, String> e : ordered.entrySet()) {
                if (!e.getKey().isEmpty()) text = text.replace(e.getKey(), e.getValue());
            }
            Path temp = file.resolveSibling(file.getFileName() + ".tmp");
            Files.write(temp, text.getBytes(StandardCharsets.UTF_8));
            Files.move(temp, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            return true;
        } catch (IOException | RuntimeException e) {
            return false;
        }
    }

    public static void shareFile(String path, String mime, String subject, String text) {
        Journal.record(NAME, "shareFile", path, mime, subject, text);
    }

    public static boolean removeUserDefault() {
        Journal.record(NAME, "removeUserDefault");
        return true;
    }

    // Spinner and splash.

    public static void showProgressWheel(boolean cancelable) {
        Journal.record(NAME, "showProgressWheel", cancelable);
    }

    public static void hideProgressWheel() {
        Journal.record(NAME, "hideProgressWheel");
    }

    public static void showSplash(boolean animated, float x, float y, float duration) {
        Journal.record(NAME, "showSplash", animated, x, y, duration);
    }

    public static void hideSplash(boolean animated, float duration) {
        Journal.record(NAME, "hideSplash", animated, duration);
    }

    // Camera and photo library.

    public static void showCameraView(String name, int mode) {
        Journal.record(NAME, "showCameraView", name, mode);
        answerCamera();
    }

    public static void showLibraryView() {
        Journal.record(NAME, "showLibraryView");
        answerCamera();
    }

    public static boolean hasCamera() {
        Journal.record(NAME, "hasCamera");
        return Device.getBool("hasCamera");
    }

    /** A 2 x 2 picture, opaque red, green, blue and white, or a cancel without a camera. */
    private static void answerCamera() {
        if (!Device.getBool("hasCamera")) {
            MainThread.later(CameraEventHandlerBridge::callCancel);
            return;
        }
        final byte[] pixels = {
            (byte) 255, 0, 0, (byte) 255, 0, (byte) 255, 0, (byte) 255,
            0, 0, (byte) 255, (byte) 255, (byte) 255, (byte) 255, (byte) 255, (byte) 255,
        };
        MainThread.later(() -> CameraEventHandlerBridge.callSuccess(pixels, 2, 2));
    }

    // The older web layer.

    public static void displayWebview(int x, int y, int width, int height) {
        Journal.record(NAME, "displayWebview", x, y, width, height);
    }

    public static void updateUrl(String url) {
        Journal.record(NAME, "updateUrl", url);
    }

    public static void loadHtmlFromFile(String path, long handle) {
        Journal.record(NAME, "loadHtmlFromFile", path, handle);
    }

    public static void removeWebview() {
        Journal.record(NAME, "removeWebview");
    }

    public static void callJsOnWebview(String function, Map<?, ?> arguments, long handle) {
        Journal.record(NAME, "callJsOnWebview", function, arguments, handle);
    }
}
