#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Size.h"

namespace zl {

// Copies a node's texture onto the Java screen recorder's surface, one
// frame per call.  The Java calls raise std::runtime_error on failure.
class ScreenRecorder {
public:
    ScreenRecorder(GLuint texture, const engine::Size& size);

    void startRecording(const std::string& name);
    void pauseRecording();
    void resumeRecording();
    void cancelRecording();
    // An empty callback is skipped.
    void stopRecording(const std::function<void(bool)>& callback);
    void screenRecordWriteAtTime(int milliseconds);
    void screenRecordBegin() {}
    void screenRecordEnd() {}
    int screenRecordGetData() { return 0; }
    template <typename Sounds>
    void setSoundInfo(const Sounds&) {}
    void screenRecordFinish(const std::function<void(bool)>& callback);

    [[nodiscard]] bool isRecording() const { return recording_; }
    [[nodiscard]] static GLint copyProgram() { return program_; }

private:
    GLuint texture_;
    engine::Size size_;
    bool recording_ = false;
    float videoWidth_ = 0.f;
    float videoHeight_ = 0.f;
    static GLint program_;
    static GLuint quad_;
};

} // namespace zl
