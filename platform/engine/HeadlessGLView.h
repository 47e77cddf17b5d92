#pragma once

#include "engine/GLView.h"
#include "engine/HeadlessGLContext.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The GL view of tests and the headless launcher: real OpenGL ES 2 on a
// surfaceless EGL display, drawing into an offscreen framebuffer of the frame
// size that stays readable after each frame.
class HeadlessGLView : public GLView {
public:
    // Autoreleased; null when no GL context can be made (logged).
    [[nodiscard]] static HeadlessGLView* create(const std::string& title, const Size& frameSize = {1366.f, 768.f});
    // As create, the reason for a failure in error instead of the log.
    [[nodiscard]] static HeadlessGLView* create(const std::string& title, const Size& frameSize, std::string& error);
    // Makes GLView::create build headless GL views.
    static void installAsDefault(const Size& frameSize = {1366.f, 768.f});

    explicit HeadlessGLView(const std::string& title);
    ~HeadlessGLView() override;

    [[nodiscard]] bool isOpenGLReady() override { return context_ != nullptr; }
    void setFrameSize(float width, float height) override;
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) override;
    void setScissorInPoints(float x, float y, float w, float h) override;
    void swapBuffers() override;

    // Rebinds the offscreen framebuffer and the design viewport.
    void makeCurrent();
    void applyViewport();
    [[nodiscard]] HeadlessGLContext* getContext() const { return context_.get(); }
    [[nodiscard]] GLuint getFramebuffer() const { return context_ ? context_->framebuffer() : 0; }
    // The last frame, RGBA, top row first, frame-size pixels.
    [[nodiscard]] std::vector<uint8_t> readPixels() const;
    [[nodiscard]] unsigned getSwapCount() const { return swaps_; }

private:
    bool initContext(std::string& error);
    std::unique_ptr<HeadlessGLContext> context_;
    unsigned swaps_ = 0;
};

} // namespace engine
