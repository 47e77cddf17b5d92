#include "platform/FlurryAnalyticsJNI.h"

#include "engine/Boxed.h"
#include "engine/JniHelper.h"
#include "platform/JniBridge.h"

#include <android/log.h>
#include <jni.h>

#include <vector>

namespace {

constexpr const char* kClassPath = "dav/urizaruzuvoza/rarero/DozadoDivire";

#define FLURRY_LOG(...) __android_log_print(ANDROID_LOG_DEBUG, "FlurryJNI", __VA_ARGS__)

JNIEnv* environment() {
    JavaVM* vm = engine::JniHelper::getJavaVM();
    if (!vm) {
        FLURRY_LOG("Failed to get the Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    switch (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4)) {
    case JNI_OK:
        return env;
    case JNI_EDETACHED:
        if (engine::JniHelper::attachCurrentThread(vm, &env) < 0 || !env) {
            FLURRY_LOG("Failed to get the environment using AttachCurrentThread()");
            return nullptr;
        }
        return env;
    case JNI_EVERSION:
        FLURRY_LOG("JNI interface version 1.4 not supported");
        [[fallthrough]];
    default:
        FLURRY_LOG("Failed to get the environment using GetEnv()");
        return nullptr;
    }
}

template <class Body>
void forward(const char* name, const char* signature, Body body) {
    JNIEnv* env = environment();
    if (!env) return;
    zl::jni::LocalRefs refs(env);
    const jclass cls = refs.keep(env->FindClass(kClassPath));
    if (!cls) {
        zl::jni::clearExceptionQuietly(env);
        FLURRY_LOG("Failed to find class of %s", kClassPath);
        return;
    }
    const jmethodID method = env->GetStaticMethodID(cls, name, signature);
    if (!method) {
        zl::jni::clearExceptionQuietly(env);
        FLURRY_LOG("Failed to find static method id of %s", name);
        return;
    }
    body(env, refs, cls, method);
    zl::jni::clearExceptionQuietly(env);
}

void callWithBool(const char* name, bool value) {
    forward(name, "(Z)V", [&](JNIEnv* env, zl::jni::LocalRefs&, jclass cls, jmethodID m) {
        env->CallStaticVoidMethod(cls, m, static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE));
    });
}

void callWithInt(const char* name, int value) {
    forward(name, "(I)V", [&](JNIEnv* env, zl::jni::LocalRefs&, jclass cls, jmethodID m) {
        env->CallStaticVoidMethod(cls, m, static_cast<jint>(value));
    });
}

void callWithString(const char* name, const std::string& value) {
    forward(name, "(Ljava/lang/String;)V", [&](JNIEnv* env, zl::jni::LocalRefs& refs, jclass cls, jmethodID m) {
        env->CallStaticVoidMethod(cls, m, refs.string(value));
    });
}

} // namespace

bool setAppVersionJNI(const std::string& version) {
    bool result = false;
    forward("setAppVersion", "(Ljava/lang/String;)Z", [&](JNIEnv* env, zl::jni::LocalRefs& refs, jclass cls, jmethodID m) {
        result = env->CallStaticBooleanMethod(cls, m, refs.string(version)) == JNI_TRUE;
    });
    return result;
}

std::string getFlurryAgentVersionJNI() {
    std::string result;
    forward("getFlurryAgentVersion", "()Ljava/lang/String;", [&](JNIEnv* env, zl::jni::LocalRefs& refs, jclass cls, jmethodID m) {
        const auto text = refs.keep(static_cast<jstring>(env->CallStaticObjectMethod(cls, m)));
        zl::jni::clearExceptionQuietly(env);
        if (text) result = engine::JniHelper::toString(env, text);
    });
    return result;
}

void setShowErrorInLogEnabledJNI(bool enabled) { callWithBool("setShowErrorInLogEnabled", enabled); }
void setDebugLogEnabledJNI(bool enabled) { callWithBool("setDebugLogEnabled", enabled); }
void setEventLoggingEnabledJNI(bool enabled) { callWithBool("setEventLoggingEnabled", enabled); }
void setSecureTransportEnabledJNI(bool enabled) { callWithBool("setSecureTransportEnabled", enabled); }
void setCrashReportingEnabledJNI(bool enabled) { callWithBool("setCrashReportingEnabled", enabled); }
void setLogLevelJNI(int level) { callWithInt("setLogLevel", level); }
void setSessionContinueSecondsJNI(int seconds) { callWithInt("setSessionContinueSeconds", seconds); }
void startSessionJNI(const std::string& apiKey) { callWithString("startSession", apiKey); }
void setUserIDJNI(const std::string& userId) { callWithString("setUserID", userId); }
// The bridge has no age or gender methods of its own; both go to setUserID.
void setAgeJNI(int age) { callWithInt("setUserID", age); }
void setGenderJNI(const std::string& gender) { callWithString("setUserID", gender); }

void logEventJNI(const std::string& event) { callWithString("logEvent", event); }

void logEventJNI(const std::string& event, bool timed) {
    forward("logEvent", "(Ljava/lang/String;Z)V", [&](JNIEnv* env, zl::jni::LocalRefs& refs, jclass cls, jmethodID m) {
        env->CallStaticVoidMethod(cls, m, refs.string(event), static_cast<jboolean>(timed ? JNI_TRUE : JNI_FALSE));
    });
}

void logEventJNI(const std::string& event, engine::BoxedDictionary* parameters) {
    forward("logEvent", "(Ljava/lang/String;Ljava/util/Map;)V", [&](JNIEnv* env, zl::jni::LocalRefs& refs, jclass cls, jmethodID m) {
        if (const jobject map = zl::jni::newJavaMap(env, refs, parameters, false)) env->CallStaticVoidMethod(cls, m, refs.string(event), map);
    });
}

void logEventJNI(const std::string& event, engine::BoxedDictionary* parameters, bool timed) {
    forward("logEvent", "(Ljava/lang/String;Ljava/util/Map;Z)V",
            [&](JNIEnv* env, zl::jni::LocalRefs& refs, jclass cls, jmethodID m) {
                if (const jobject map = zl::jni::newJavaMap(env, refs, parameters, false))
                    env->CallStaticVoidMethod(cls, m, refs.string(event), map,
                                              static_cast<jboolean>(timed ? JNI_TRUE : JNI_FALSE));
            });
}

void endTimedEventJNI(const std::string& event) { callWithString("endTimedEvent", event); }

void endTimedEventJNI(const std::string& event, engine::BoxedDictionary* parameters) {
    forward("endTimedEvent", "(Ljava/lang/String;Ljava/util/Map;)V",
            [&](JNIEnv* env, zl::jni::LocalRefs& refs, jclass cls, jmethodID m) {
                if (const jobject map = zl::jni::newJavaMap(env, refs, parameters, false))
                    env->CallStaticVoidMethod(cls, m, refs.string(event), map);
            });
}

void setLatitudeJNI(double latitude, double longitude, float horizontalAccuracy, float verticalAccuracy) {
    forward("setLatitude", "(DDFF)V", [&](JNIEnv* env, zl::jni::LocalRefs&, jclass cls, jmethodID m) {
        env->CallStaticVoidMethod(cls, m, static_cast<jdouble>(latitude), static_cast<jdouble>(longitude),
                                  static_cast<jfloat>(horizontalAccuracy), static_cast<jfloat>(verticalAccuracy));
    });
}

void logErrorJNI(const std::string& errorId, const std::string& message, const std::string& detail) {
    forward("logError", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
            [&](JNIEnv* env, zl::jni::LocalRefs& refs, jclass cls, jmethodID m) {
                env->CallStaticVoidMethod(cls, m, refs.string(errorId), refs.string(message), refs.string(detail));
            });
}

void logErrorJNI(const std::string& errorId, const std::string& message, const std::exception& exception) {
    logErrorJNI(errorId, message, std::string(exception.what()));
}

void logErrorJNI(const std::string& errorId, const std::string& message, const std::error_code& error) {
    logErrorJNI(errorId, message, error.message());
}

void setSessionReportsOnCloseEnabledJNI(bool) {}
void setSessionReportsOnPauseEnabledJNI(bool) {}
void setBackgroundSessionEnabledJNI(bool) {}
void setPushTokenJNI(const std::string&) {}
