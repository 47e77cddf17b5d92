#include "platform/NativeBridgeJni.h"

#include "android/log.h"
#include "platform/JniBridge.h"

using zl::jni::Local;
using zl::jni::StaticMethod;
using zl::jni::string;

bool openUrlJNI(const std::string& url) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "openUrl", "(Ljava/lang/String;)Z");
    if (!m) return false;
    auto jurl = string(m.env(), url);
    return m.callBoolean(jurl);
}

bool canOpenUrlJNI(const std::string& url) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "canOpenUrl", "(Ljava/lang/String;)Z");
    if (!m) return false;
    auto jurl = string(m.env(), url);
    return m.callBoolean(jurl);
}

std::string getManufacturerJNI() {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "getManufacturer", "()Ljava/lang/String;");
    return m ? m.callString() : std::string();
}

void saveImageToLibraryJNI(const std::string& path) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "saveImageToLibrary", "(Ljava/lang/String;)V");
    if (!m) return;
    auto jpath = string(m.env(), path);
    m.callVoid(jpath);
}

void showMDialogJNI(const std::string& title, const std::string& text, const std::string& button) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "showDialog",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!m) return;
    auto a = string(m.env(), title), b = string(m.env(), text), c = string(m.env(), button);
    m.callVoid(a, b, c);
}

void showDialogJNI(const std::string& title, const std::string& text, const std::string& first,
                   const std::string& second) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "showDialog",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!m) return;
    auto a = string(m.env(), title), b = string(m.env(), text), c = string(m.env(), first),
         d = string(m.env(), second);
    m.callVoid(a, b, c, d);
}

void playVideoJNI(const std::string& name) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "playVideo", "(Ljava/lang/String;)V");
    if (!m) return;
    auto jname = string(m.env(), name);
    m.callVoid(jname);
}

void setKeyboardTypeJNI(int type) {
    __android_log_print(ANDROID_LOG_DEBUG, zl::jni::kTagNativeBridge, "set keyboard type jni");
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "setKeyboardType", "(I)V");
    if (m) m.callVoid(static_cast<jint>(type));
}

void mcloseKeyboardJNI() {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "closeKeyboard", "()V");
    if (m) m.callVoid();
}

void presentLocalNotificationJNI(const std::string& title, const std::string& text, const std::string& key,
                                 const std::string& value, bool repeat, int day, int hour, int minute,
                                 const std::string& sound) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "presentLocalNotification",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ZIIILjava/lang/String;)V");
    if (!m) return;
    JNIEnv* env = m.env();
    auto a = string(env, title), b = string(env, text), c = string(env, key), d = string(env, value),
         e = string(env, sound);
    m.callVoid(a, b, c, d, static_cast<jboolean>(repeat), static_cast<jint>(day), static_cast<jint>(hour),
               static_cast<jint>(minute), e);
}

void cancelLocalNotificationJNI(const std::string& key, const std::string& value) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "cancelLocalNotification",
                   "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!m) return;
    auto a = string(m.env(), key), b = string(m.env(), value);
    m.callVoid(a, b);
}

std::string getVersionNameJNI() {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "getVersionName", "()Ljava/lang/String;");
    return m ? m.callString() : std::string();
}

bool copyAssetsJNI(const std::string& from, const std::string& to) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "copyAssets",
                   "(Ljava/lang/String;Ljava/lang/String;)Z");
    if (!m) return false;
    auto a = string(m.env(), from), b = string(m.env(), to);
    return m.callBoolean(a, b);
}

void replaceFileJNI(const std::string& from, const std::string& to) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "replaceFile",
                   "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!m) return;
    auto a = string(m.env(), from), b = string(m.env(), to);
    m.callVoid(a, b);
}

bool replaceInFileJNI(const std::string& path, const std::map<std::string, std::string>& replacements) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "replaceInFile",
                   "(Ljava/lang/String;Ljava/util/Map;)Z");
    if (!m) return false;
    JNIEnv* env = m.env();
    Local<jclass> mapClass(env, env->FindClass("java/util/HashMap"));
    if (!mapClass) {
        env->ExceptionClear();
        __android_log_print(ANDROID_LOG_DEBUG, zl::jni::kTagNativeBridge, "Failed to find class of %s",
                            "java/util/HashMap");
        return false;
    }
    jmethodID init = env->GetMethodID(mapClass.get(), "<init>", "()V");
    jmethodID put = init ? env->GetMethodID(mapClass.get(), "put",
                                            "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
                         : nullptr;
    if (!put) {
        env->ExceptionClear();
        return false;
    }
    Local<jobject> map(env, env->NewObject(mapClass.get(), init));
    if (zl::jni::clearException(env) || !map) return false;
    for (const auto& [key, value] : replacements) {  // std::map: key order
        auto k = string(env, key), v = string(env, value);
        Local<jobject> previous(env, env->CallObjectMethod(map.get(), put, k.get(), v.get()));
        if (zl::jni::clearException(env)) return false;
    }
    auto jpath = string(env, path);
    return m.callBoolean(jpath, map);
}

void shareFileJNI(const std::string& path, const std::string& mime, const std::string& subject,
                  const std::string& text) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "shareFile",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!m) return;
    JNIEnv* env = m.env();
    auto a = string(env, path), b = string(env, mime), c = string(env, subject), d = string(env, text);
    m.callVoid(a, b, c, d);
}

bool isNetworkConnectedJNI() {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "isNetworkConnected", "()Z");
    return m && m.callBoolean();
}

void isMuteHWButtonJNI() {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "isMuteHWButton", "()V");
    if (m) m.callVoid();
}

int getAndroidVersionJNI() {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "getAndroidVersion", "()I");
    return m ? m.callInt() : 0;
}

bool removeUserDefaultJNI() {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "removeUserDefault", "()Z");
    return m && m.callBoolean();
}

double getInchesJNI() {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "getInches", "()D");
    return m ? m.callDouble() : 0.0;
}

void setAutotestingTextJNI(const std::string& text) {
    StaticMethod m(zl::jni::kTagNativeBridge, zl::jni::kHelperExt, "setAutotestingText", "(Ljava/lang/String;)V");
    if (!m) return;
    auto t = string(m.env(), text);
    m.callVoid(t);
}
