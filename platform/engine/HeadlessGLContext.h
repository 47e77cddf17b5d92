#pragma once

#include "engine/GL.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An OpenGL ES 2 context on a surfaceless EGL display (no window, no pbuffer).
// What the engine treats as the default framebuffer is a framebuffer object
// with a colour texture and a packed depth-24/stencil-8 renderbuffer, so a
// frame can be read back after drawing.
class HeadlessGLContext {
public:
    // Null on failure, with the reason in *error when given.
    [[nodiscard]] static std::unique_ptr<HeadlessGLContext> create(int width, int height,
                                                                   std::string* error = nullptr);
    ~HeadlessGLContext();
    HeadlessGLContext(const HeadlessGLContext&) = delete;
    HeadlessGLContext& operator=(const HeadlessGLContext&) = delete;

    [[nodiscard]] bool makeCurrent() const;
    // Reallocates the framebuffer's attachments (contents are lost).
    void resize(int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] GLuint framebuffer() const { return fbo_; }
    [[nodiscard]] GLuint colorTexture() const { return color_; }
    // Binds the offscreen framebuffer (the swap of a window view).
    void bindFramebuffer() const;

    // RGBA8 pixels of the framebuffer, top row first.  Binds the framebuffer
    // for the read and restores the previous binding.
    [[nodiscard]] std::vector<uint8_t> readPixels() const;

private:
    HeadlessGLContext() = default;
    [[nodiscard]] bool createFramebuffer(std::string* error);
    void destroyFramebuffer();

    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    int width_ = 0;
    int height_ = 0;
    GLuint fbo_ = 0;
    GLuint color_ = 0;
    GLuint depthStencil_ = 0;
};

// Reads RGBA8 pixels of the bound framebuffer in GL's bottom-up order and
// returns them top row first.
[[nodiscard]] std::vector<uint8_t> readFramebufferTopDown(int x, int y, int width, int height);

} // namespace engine
