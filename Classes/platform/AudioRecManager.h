#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"

// The audio-record family's Java calls ("NativeBridge" logs their failures).
bool startRecordingJNI(float seconds);
bool startRecordingWithFilenameJNI(float seconds, const std::string& path);
void stopRecordingJNI();
int playRecordJNI(int id);
void stopRecordJNI(int id);
bool deleteRecordJNI(int id);
void setVolumeJNI(float volume);
// -1 when the method cannot be reached.
float getVolumeJNI();

namespace zl {

// Microphone recording into a file of the writable directory, done by the
// Java side, which reports the end through AudioRecordEventHandlerBridge.
// The target node is neither owned nor retained.
class AudioRecManager : public engine::Ref {
public:
    static AudioRecManager* shared();

    void startRecording(float seconds, const std::string& fileName);
    void stopRecording();
    void deleteRecording();
    int playRecord(int) { return -1; }
    void stopRecord(int) {}
    bool deleteRecord(int) { return false; }
    void setVolume(float) {}
    float getVolume() { return 1.f; }
    std::string getFullPath() { return {}; }

    void setRecordingEndEvent(engine::Ref* target, std::function<void(int)> callback);
    void callRecordingEnd(int status);

    [[nodiscard]] const std::string& recordingPath() const { return path_; }

private:
    engine::Ref* target_ = nullptr;
    std::function<void(int)> callback_;
    std::string path_;
};

} // namespace zl
