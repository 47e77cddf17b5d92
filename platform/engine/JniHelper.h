#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

// What a method lookup yields.  `classID` is a local reference the caller
// deletes after the call.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The engine's JNI service: the process's Java VM, the calling thread's
// environment and method lookup by class path.  Lookups fail silently,
// leaving no Java exception pending.
class JniHelper {
public:
    // The engine's own Java class; its static getAssetManager() returns the
    // android.content.res.AssetManager of the packaged assets.
    static constexpr const char* kHelperClass = "org/eggpaint/engine/EngineHelper";
    // The engine's own tag in the Android log.
    static constexpr const char* kLogTag = "engine";
    // The engine's queue of Java work for the main thread.
    static constexpr const char* kMainThreadClass = "org/eggpaint/engine/MainThread";

    static void setJavaVM(JavaVM* vm);
    [[nodiscard]] static JavaVM* getJavaVM();

    // The calling thread's environment at JNI 1.4, attaching the thread when
    // needed; null without a VM or when attaching fails.
    [[nodiscard]] static JNIEnv* getEnv();
    // Attaches the calling thread and arranges its detaching when the thread
    // ends; returns the JNI result code.
    static jint attachCurrentThread(JavaVM* vm, JNIEnv** env);

    [[nodiscard]] static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath,
                                                  const char* name, const char* signature);
    [[nodiscard]] static bool getMethodInfo(JniMethodInfo& info, const char* classPath,
                                            const char* name, const char* signature);

    // Conversions between UTF-8 text and Java strings.  They go through
    // UTF-16, so characters outside the BMP survive (JNI's "UTF" calls speak
    // modified UTF-8); malformed bytes become U+FFFD.
    [[nodiscard]] static jstring newString(JNIEnv* env, std::string_view utf8);
    [[nodiscard]] static std::string toString(JNIEnv* env, jstring text);

    // Runs the Java work queued for the main thread that is due at `now`
    // (seconds of the engine clock); returns how many tasks ran.  Main thread.
    static int runJavaTasks(double now);
    // The same on the engine clock; the director's loop calls it each frame.
    static int runJavaTasks();
};

} // namespace engine
