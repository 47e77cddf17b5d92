#pragma once

#include <memory>

#include "QMAPlayer/Render/QMATexture.h"

namespace QMA {

// The player's offscreen target: a colour texture, a framebuffer and depth
// and stencil storage (packed where the driver has it, else an 8-bit stencil
// and a 16-bit depth renderbuffer).
class RenderTexture {
public:
    // QMA::Exception 0x4000 for a zero size or an incomplete framebuffer.
    RenderTexture(float width, float height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    void generate(float width, float height);
    // Binds the framebuffer and a viewport of its size; 0x4001 without one.
    void begin();
    // Back to the framebuffer bound before the player first changed it.
    void end();
    void clear(float value);

    [[nodiscard]] Texture& getTexture() { return *texture_; }
    [[nodiscard]] GLint getFramebuffer() const { return fbo_; }
    [[nodiscard]] bool hasPackedDepthStencil() const { return depth_ == -1; }
    [[nodiscard]] float getClearValue() const { return clearValue_; }

private:
    std::unique_ptr<Texture> texture_;
    GLint fbo_ = -1;
    GLint depthStencil_ = -1;
    GLint depth_ = -1;
    float clearValue_ = -1.f;
};

} // namespace QMA
