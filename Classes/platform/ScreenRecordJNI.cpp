#include "platform/ScreenRecordJNI.h"

#include "engine/JniHelper.h"
#include "platform/JniBridge.h"

#include <stdexcept>

namespace {

constexpr const char* kClass = "com/radurevavadoz/screenrecord/ScreenRecord";

engine::JniMethodInfo lookup(const char* name, const char* signature, const std::string& failure) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kClass, name, signature)) throw std::runtime_error(failure);
    return info;
}

// References go first, then a pending exception becomes the error.
void finish(engine::JniMethodInfo& info, const std::string& failure) {
    info.env->DeleteLocalRef(info.classID);
    if (zl::jni::clearException(info.env)) throw std::runtime_error(failure);
}

} // namespace

void ScreenRecordJNI::init(unsigned width, unsigned height) {
    auto info = lookup("init", "(II)V", "Can't get method info for static void ScreenRecord.init(int, int)");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(width), static_cast<jint>(height));
    info.env->DeleteLocalRef(info.classID);
    // init reports nothing, but no exception may stay pending.
    zl::jni::clearException(info.env);
}

void ScreenRecordJNI::start(const std::string& path) {
    auto info = lookup("start", "(Ljava/lang/String;)V", "Can't get method info for static void ScreenRecord.start(String)");
    jstring text = engine::JniHelper::newString(info.env, path);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, text);
    info.env->DeleteLocalRef(text);
    finish(info, "Method static void ScreenRecord.start(String) thrown an exception");
}

void ScreenRecordJNI::setPresentationTime(long milliseconds) {
    auto info = lookup("setPresentationTime", "(J)V",
                       "Can't get method info for static void ScreenRecord.setPresentationTime(long)");
    info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jlong>(milliseconds));
    finish(info, "Method static void ScreenRecord.setPresentationTime(long) thrown an exception");
}

void ScreenRecordJNI::voidMethod(const std::string& name) {
    auto info = lookup(name.c_str(), "()V", "Can't get method info for static void ScreenRecord." + name + "()");
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    finish(info, "Method static void ScreenRecord." + name + "() thrown an exception");
}
