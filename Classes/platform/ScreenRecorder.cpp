#include "platform/ScreenRecorder.h"

#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "platform/NativeManager.h"
#include "platform/ScreenRecordJNI.h"

namespace zl {

GLint ScreenRecorder::program_ = -1;
GLuint ScreenRecorder::quad_ = 0;

namespace {

const char* kVertex =
    "attribute highp vec4 a_position; uniform float u_cropFactor; varying highp vec2 v_position; void main(void) { "
    "gl_Position = a_position; v_position = (vec2(a_position.x*u_cropFactor,a_position.y)+1.0)/2.0; }";
const char* kFragment =
    "uniform sampler2D u_texture; varying highp vec2 v_position; void main(void) { gl_FragColor = "
    "texture2D(u_texture, v_position); }";

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLint buildProgram() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertex), fs = compile(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, 0, "a_position");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        return 0;
    }
    return static_cast<GLint>(program);
}

} // namespace

ScreenRecorder::ScreenRecorder(GLuint texture, const engine::Size& size) : texture_(texture), size_(size) {
    if (program_ == -1) {
        program_ = buildProgram();
        const GLfloat quad[8] = {-1, -1, -1, 1, 1, -1, 1, 1};
        glGenBuffers(1, &quad_);
        glBindBuffer(GL_ARRAY_BUFFER, quad_);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    ScreenRecordJNI::init(static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
}

void ScreenRecorder::startRecording(const std::string& name) {
    float factor = 1.f;
    if (Shared::isRetina()) {
        const int model = NativeManager::shared()->getDeviceModel();
        factor = model == 16 || model == 17 ? 1.5f : 1.9f;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    videoWidth_ = visible.width * factor;
    videoHeight_ = visible.height * factor;
    ScreenRecordJNI::start(engine::FileUtils::getInstance()->getWritablePath() + "/" + name + ".mp4");
    recording_ = true;
}

void ScreenRecorder::pauseRecording() {
    recording_ = false;
    ScreenRecordJNI::pause();
}

void ScreenRecorder::resumeRecording() {
    recording_ = true;
    ScreenRecordJNI::resume();
}

void ScreenRecorder::cancelRecording() {
    ScreenRecordJNI::stop();
}

void ScreenRecorder::stopRecording(const std::function<void(bool)>& callback) {
    pauseRecording();
    screenRecordFinish(callback);
}

void ScreenRecorder::screenRecordFinish(const std::function<void(bool)>& callback) {
    ScreenRecordJNI::stop();
    if (callback) callback(true);
}

void ScreenRecorder::screenRecordWriteAtTime(int milliseconds) {
    GLint buffer = 0, texture = 0, program = 0, viewport[4] = {};
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);

    ScreenRecordJNI::beforeFrame();
    glDisable(GL_BLEND);
    ScreenRecordJNI::setPresentationTime(milliseconds);
    glClear(GL_COLOR_BUFFER_BIT);
    if (program_ > 0) {
        const auto p = static_cast<GLuint>(program_);
        glUseProgram(p);
        glUniform1i(glGetUniformLocation(p, "u_texture"), 0);
        const float video = videoHeight_ != 0.f ? videoWidth_ / videoHeight_ : 1.f;
        const float node = size_.height != 0.f ? size_.width / size_.height : 1.f;
        glUniform1f(glGetUniformLocation(p, "u_cropFactor"), node != 0.f ? video / node : 1.f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glBindBuffer(GL_ARRAY_BUFFER, quad_);
        glViewport(0, 0, static_cast<GLsizei>(size_.width), static_cast<GLsizei>(size_.height));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glEnable(GL_BLEND);
    ScreenRecordJNI::afterFrame();

    glUseProgram(static_cast<GLuint>(program));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
}

} // namespace zl
