#include "platform/JniBridge.h"

#include "android/log.h"
#include "engine/Boxed.h"
#include "engine/JniHelper.h"

namespace zl::jni {

JNIEnv* environment(const char* tag) {
    JavaVM* vm = engine::JniHelper::getJavaVM();
    if (!vm) {
        __android_log_print(ANDROID_LOG_DEBUG, tag, "Failed to get the Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint result = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    switch (result) {
    case JNI_OK:
        return env;
    case JNI_EDETACHED:
        if (engine::JniHelper::attachCurrentThread(vm, &env) != JNI_OK) {
            __android_log_print(ANDROID_LOG_DEBUG, tag, "Failed to get the environment using AttachCurrentThread()");
            return nullptr;
        }
        return env;
    case JNI_EVERSION:
        __android_log_print(ANDROID_LOG_DEBUG, tag, "JNI interface version 1.4 not supported");
        [[fallthrough]];
    default:
        __android_log_print(ANDROID_LOG_DEBUG, tag, "Failed to get the environment using GetEnv()");
        return nullptr;
    }
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

Local<jstring> string(JNIEnv* env, std::string_view utf8) {
    return Local<jstring>(env, engine::JniHelper::newString(env, utf8));
}

std::string text(JNIEnv* env, jstring s) { return engine::JniHelper::toString(env, s); }

StaticMethod::StaticMethod(const char* tag, const char* classPath, const char* name, const char* signature) {
    JNIEnv* env = environment(tag);
    if (!env) return;
    Local<jclass> cls(env, env->FindClass(classPath));
    if (!cls) {
        env->ExceptionClear();
        __android_log_print(ANDROID_LOG_DEBUG, tag, "Failed to find class of %s", classPath);
        return;
    }
    jmethodID method = env->GetStaticMethodID(cls.get(), name, signature);
    if (!method) {
        env->ExceptionClear();
        __android_log_print(ANDROID_LOG_DEBUG, tag, "Failed to find static method id of %s", name);
        return;
    }
    env_ = env;
    class_ = std::move(cls);
    method_ = method;
}

jstring LocalRefs::string(const std::string& utf8) { return keep(engine::JniHelper::newString(env_, utf8)); }

void clearExceptionQuietly(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

jobject newJavaMap(JNIEnv* env, LocalRefs& refs, engine::BoxedDictionary* dictionary, bool withIntegers) {
    const auto fail = [env]() -> jobject {
        clearExceptionQuietly(env);
        return nullptr;
    };
    const auto mapClass = refs.keep(env->FindClass("java/util/HashMap"));
    if (!mapClass) return fail();
    const jmethodID constructor = env->GetMethodID(mapClass, "<init>", "()V");
    const jmethodID put =
        constructor ? env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;")
                    : nullptr;
    if (!put) return fail();
    const jobject map = refs.keep(env->NewObject(mapClass, constructor));
    if (!map) return fail();
    if (!dictionary) return map;

    for (const auto& [key, value] : dictionary->items()) {
        std::string text;
        if (const auto* string = dynamic_cast<const engine::BoxedString*>(value))
            text = string->getString();
        else if (const auto* integer = dynamic_cast<const engine::BoxedInteger*>(value); integer && withIntegers)
            text = std::to_string(integer->getValue());
        else
            continue;
        LocalRefs entry(env);
        entry.keep(env->CallObjectMethod(map, put, entry.string(key), entry.string(text)));
        clearExceptionQuietly(env);
    }
    return map;
}

} // namespace zl::jni
