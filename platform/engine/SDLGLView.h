#pragma once

#include "engine/GLView.h"
#include "engine/SDLWindow.h"

#include <memory>
#include <string>

namespace engine {

// The windowed GL view of the desktop launcher (SDL2).  The mouse is the
// first finger; arrows, Enter and Escape/Backspace arrive as the remote's
// key releases (Escape and Backspace are the back key).
class SDLGLView : public GLView {
public:
    // Autoreleased; null without a display (logged).
    [[nodiscard]] static SDLGLView* create(const std::string& title, const Size& frameSize = {1366.f, 768.f});

    explicit SDLGLView(const std::string& title);
    ~SDLGLView() override;

    [[nodiscard]] bool isOpenGLReady() override { return window_ != nullptr; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy) override;
    void setScissorInPoints(float x, float y, float w, float h) override;
    void swapBuffers() override;
    void pollEvents() override;
    void end() override;
    void applyViewport();

private:
    std::unique_ptr<SDLWindow> window_;
};

} // namespace engine
