#pragma once

#include <memory>

#include "QMAPlayer/QMAMath.h"
#include "QMAPlayer/Render/QMADrawBuffer.h"
#include "QMAPlayer/Render/QMARenderTexture.h"
#include "QMAPlayer/Render/QMAShaderState.h"
#include "engine/GL.h"

namespace QMA {

class Texture;

// Draws a frame's polygons into the offscreen target: one triangle-strip
// draw per batch, nested masks in the stencil buffer, depth-sorted shapes,
// premultiplied blending.  All GL state goes through QMA::GL::get().
class Renderer {
public:
    enum Attachment : int { ATTACHMENT_COLOR = 1, ATTACHMENT_STENCIL = 2, ATTACHMENT_CONTENT = 5, ATTACHMENT_ALL = 7 };
    static constexpr std::uint32_t kVertexCapacity = 65025;
    static constexpr std::uint32_t kMatrixCapacity = 20;

    static const char* const kTextureProgram;
    static const char* const kMainProgram;
    static const char* const kStencilProgram;
    static const char* const kFillProgram;

    Renderer(float width, float height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void initialize();
    void initializeShaders();
    void setProjectionMatrix(const mat4& projection);

    void begin();
    void end();
    void setColor();
    void setTexture(Texture* texture);
    void setAttachment(int attachment);
    void maskBegin();
    // QMA::Exception 0x4001 with no mask open.
    void maskEnd();
    // Leaves a frame that failed half-way: masks released, batch dropped,
    // target ended, so the frame's GL state can be restored.
    void abort();

    [[nodiscard]] DrawBuffer& getBuffer() { return *buffer_; }
    [[nodiscard]] RenderTexture& getTexture() { return *target_; }
    [[nodiscard]] float* getTexturePartMatrix() { return textureMatrix_; }
    [[nodiscard]] int getStencilLevel() const { return stencilLevel_; }
    [[nodiscard]] float getWidth() const { return width_; }
    [[nodiscard]] float getHeight() const { return height_; }

    void clearGLResources();
    void initializeGLResources();

    // The GL array buffer of the mask-release quad, shared by every renderer.
    static GLint m_fillVbo;
    // Frees what every renderer shares (with the GL context going away).
    static void clearSharedGLResources();

private:
    void renderBuffer();
    void applyAttachmentMasks();

    mat4 projection_;
    float width_, height_;
    float textureMatrix_[6] = {1, 0, 0, 1, 0, 0};
    int textureUnit_ = 1;
    int stencilLevel_ = 0;
    int attachment_ = -1;
    ShaderState* current_ = nullptr;
    Texture* bitmap_ = nullptr;
    std::unique_ptr<DrawBuffer> buffer_;
    std::unique_ptr<RenderTexture> target_;
    std::unique_ptr<ShaderState> textureState_, mainState_, stencilState_, fillState_;
};

} // namespace QMA
