#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/Quad.h"
#include "engine/QuadCommand.h"
#include "engine/Renderer.h"
#include "platform/ScreenRecorder.h"

namespace engine {
class GLProgramState;
class RenderTexture;
} // namespace engine

namespace zl {

// Renders its children into an offscreen texture; while recording, every
// second visited frame is handed to the screen recorder.
class RecordableNode : public engine::Node {
public:
    [[nodiscard]] static RecordableNode* create(const engine::Size& size);
    ~RecordableNode() override;

    void startRecording(const std::string& name);
    void pauseRecording() { recorder_->pauseRecording(); }
    void resumeRecording() { recorder_->resumeRecording(); }
    void cancelRecording() { recorder_->cancelRecording(); }
    void stopRecording(const std::function<void(bool)>& callback) { recorder_->stopRecording(callback); }
    [[nodiscard]] engine::RenderTexture* getTexture() const { return texture_; }
    [[nodiscard]] ScreenRecorder* getRecorder() const { return recorder_.get(); }
    [[nodiscard]] float getRecordingTime() const { return time_; }

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onSaveToFile();

private:
    bool init(const engine::Size& size);

    engine::RenderTexture* texture_ = nullptr;
    std::unique_ptr<ScreenRecorder> recorder_;
    engine::V3F_C4B_T2F_Quad quad_{};
    engine::QuadCommand quadCommand_;
    engine::CustomCommand saveCommand_;
    engine::GLProgramState* state_ = nullptr;
    int frames_ = 0;
    float time_ = 0.f;
};

} // namespace zl
