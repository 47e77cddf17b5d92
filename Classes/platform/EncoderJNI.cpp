#include "platform/EncoderJNI.h"

#include "engine/JniHelper.h"
#include "platform/JniBridge.h"

#include <limits>
#include <stdexcept>

namespace {

constexpr const char* kClass = "com/radurevavadoz/encoder/Encoder";

JNIEnv* env() {
    JNIEnv* e = engine::JniHelper::getEnv();
    if (!e) throw std::runtime_error("No JNI environment for Encoder");
    return e;
}

} // namespace

EncoderJNI::EncoderJNI(unsigned width, unsigned height) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getMethodInfo(info, kClass, "<init>", "(II)V"))
        throw std::runtime_error("Can't get method info for Encoder.<init>(int, int)");
    jobject local = info.env->NewObject(info.classID, info.methodID, static_cast<jint>(width), static_cast<jint>(height));
    info.env->DeleteLocalRef(info.classID);
    if (zl::jni::clearException(info.env) || !local) {
        if (local) info.env->DeleteLocalRef(local);
        throw std::runtime_error("Method Encoder.<init>(int, int) thrown an exception");
    }
    encoder_ = info.env->NewGlobalRef(local);
    info.env->DeleteLocalRef(local);
}

EncoderJNI::~EncoderJNI() {
    if (JNIEnv* e = engine::JniHelper::getEnv(); e && encoder_) e->DeleteGlobalRef(encoder_);
}

jmethodID EncoderJNI::method(const char* name, const char* signature, const std::string& failure) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getMethodInfo(info, kClass, name, signature)) throw std::runtime_error(failure);
    info.env->DeleteLocalRef(info.classID);
    return info.methodID;
}

void EncoderJNI::check(JNIEnv* e, const std::string& failure) {
    if (zl::jni::clearException(e)) throw std::runtime_error(failure);
}

void EncoderJNI::startRecording(const std::string& path) {
    jmethodID m = method("startRecording", "(Ljava/lang/String;)V",
                         "Can't get method info for void Encoder.startRecording(String)");
    JNIEnv* e = env();
    jstring text = engine::JniHelper::newString(e, path);
    e->CallVoidMethod(encoder_, m, text);
    e->DeleteLocalRef(text);
    check(e, "Method void Encoder.startRecording(String) thrown an exception");
}

void EncoderJNI::writeFrame(long time, const unsigned char* bytes, std::size_t length) {
    jmethodID m = method("writeFrame", "(J[B)V", "Can't get method info for void Encoder.writeFrame(long, byte[])");
    if (length > static_cast<std::size_t>(std::numeric_limits<jsize>::max()))
        throw std::runtime_error("Frame too large for Encoder.writeFrame(long, byte[])");
    JNIEnv* e = env();
    jbyteArray array = e->NewByteArray(static_cast<jsize>(length));
    if (!array) {
        zl::jni::clearException(e);
        throw std::runtime_error("Can't allocate the frame for Encoder.writeFrame(long, byte[])");
    }
    e->SetByteArrayRegion(array, 0, static_cast<jsize>(length), reinterpret_cast<const jbyte*>(bytes));
    e->CallVoidMethod(encoder_, m, static_cast<jlong>(time), array);
    e->DeleteLocalRef(array);
    check(e, "Method void Encoder.writeFrame(long, byte[]) thrown an exception");
}

int EncoderJNI::getColorFormat() {
    jmethodID m = method("getColorFormat", "()I", "Can't get method info for int Encoder.getColorFormat()");
    JNIEnv* e = env();
    const jint r = e->CallIntMethod(encoder_, m);
    check(e, "Method int Encoder.getColorFormat() thrown an exception");
    return r;
}

void EncoderJNI::voidMethod(const std::string& name) {
    jmethodID m = method(name.c_str(), "()V", "Can't get method info for void Encoder." + name + "()");
    JNIEnv* e = env();
    e->CallVoidMethod(encoder_, m);
    check(e, "Method void Encoder." + name + "() thrown an exception");
}
