/*
 * Passes recording and playback calls to static Java methods and brings the end-of-recording
 * report back to a registered callback. The manager remembers the path of the latest recording,
 * which deleteRecording then removes.
 */
#include "platform/AudioRecManager.h"

#include "android/log.h"
#include "engine/FileUtils.h"
#include "platform/JniBridge.h"

#include <cstdio>

namespace {

// The result tests false when the method cannot be used, so each wrapper checks it before calling.
zl::jni::StaticMethod method(const char* name, const char* signature) {
    return {zl::jni::kTagNativeBridge, zl::jni::kAudioRecordManager, name, signature};
}

} // namespace

bool startRecordingJNI(float seconds) {
    auto m = method("startRecording_", "(F)Z");
    return m && m.callBoolean(static_cast<jfloat>(seconds));
}

bool startRecordingWithFilenameJNI(float seconds, const std::string& path) {
    auto m = method("startRecordingWithFilename_", "(FLjava/lang/String;)Z");
    if (!m) return false;
    // The Java string needs the method's environment, so it is made only after the check.
    auto text = zl::jni::string(m.env(), path);
    return m.callBoolean(static_cast<jfloat>(seconds), text);
}

void stopRecordingJNI() {
    if (auto m = method("stopRecording_", "()V")) m.callVoid();
}

int playRecordJNI(int id) {
    auto m = method("playRecord_", "(I)I");
    return m ? m.callInt(static_cast<jint>(id)) : 0;
}

void stopRecordJNI(int id) {
    if (auto m = method("stopRecord_", "(I)V")) m.callVoid(static_cast<jint>(id));
}

bool deleteRecordJNI(int id) {
    auto m = method("deleteRecord_", "(I)Z");
    return m && m.callBoolean(static_cast<jint>(id));
}

void setVolumeJNI(float volume) {
    if (auto m = method("setVolume_", "(F)V")) m.callVoid(static_cast<jfloat>(volume));
}

float getVolumeJNI() {
    auto m = method("getVolume_", "()F");
    jfloat volume = -1.f;
    // A failed call also gives -1, whatever it left in volume.
    if (!m || !m.callFloatInto(volume)) return -1.f;
    return volume;
}

namespace zl {

AudioRecManager* AudioRecManager::shared() {
    static AudioRecManager* instance = new AudioRecManager();
    return instance;
}

void AudioRecManager::startRecording(float seconds, const std::string& fileName) {
    // The name is appended without a separator, so the writable path has to end in one.
    path_ = engine::FileUtils::getInstance()->getWritablePath() + fileName;
    startRecordingWithFilenameJNI(seconds, path_);
}

void AudioRecManager::stopRecording() {
    stopRecordingJNI();
}

void AudioRecManager::deleteRecording() {
    if (!path_.empty()) std::remove(path_.c_str());
}

void AudioRecManager::setRecordingEndEvent(engine::Ref* target, std::function<void(int)> callback) {
    // The target only switches the callback on: a null target silences it, and the callback itself
    // is not given the target.
    target_ = target;
    callback_ = std::move(callback);
}

void AudioRecManager::callRecordingEnd(int status) {
    if (target_ && callback_) callback_(status);
}

} // namespace zl

// JNI finds this function by its name, which spells the Java package, class and method, so they
// must change together. The callback runs on the thread that Java calls from.
extern "C" JNIEXPORT void JNICALL Java_com_radurevavadoz_audiorecord_AudioRecordEventHandlerBridge_callRecordingEnd(
    JNIEnv*, jclass, jint status) {
    __android_log_print(ANDROID_LOG_DEBUG, "API JNI", "callRecordingEnd");
    zl::AudioRecManager::shared()->callRecordingEnd(status);
}
