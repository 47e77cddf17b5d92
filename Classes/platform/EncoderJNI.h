#pragma once

#include <jni.h>

#include <string>

// One Java video encoder object.  Failures are raised as std::runtime_error.
class EncoderJNI {
public:
    EncoderJNI(unsigned width, unsigned height);
    ~EncoderJNI();
    EncoderJNI(const EncoderJNI&) = delete;
    EncoderJNI& operator=(const EncoderJNI&) = delete;

    void startRecording(const std::string& path);
    void writeFrame(long time, const unsigned char* bytes, std::size_t length);
    [[nodiscard]] int getColorFormat();
    void stopRecording() { voidMethod("stopRecording"); }
    void voidMethod(const std::string& name);

private:
    jmethodID method(const char* name, const char* signature, const std::string& failure);
    void check(JNIEnv* env, const std::string& failure);

    jobject encoder_ = nullptr;  // global reference
};
