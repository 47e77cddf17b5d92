#pragma once

#include "engine/Quad.h"
#include "engine/QuadCommand.h"
#include "engine/Sprite.h"

namespace engine {
class GLProgram;
class RenderTexture;
} // namespace engine

namespace zl {

// Draws its children through a mask: the children go into a content
// texture each frame, the caller paints the mask between maskBegin and
// maskEnd, and one quad combines the two.
class MaskingNode : public engine::Sprite {
public:
    [[nodiscard]] static MaskingNode* create(float width, float height);
    ~MaskingNode() override;

    void maskBegin();
    void maskEnd();
    // The shared program; null (logged) when "zlGLP/MaskingNode.glp" cannot be built.
    [[nodiscard]] static engine::GLProgram* getShader();
    // Drops the shared program; the next getShader builds it again (after
    // its GL context is gone, or its file has changed).
    static void releaseShader();

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    [[nodiscard]] engine::RenderTexture* getContent() const { return content_; }
    [[nodiscard]] engine::RenderTexture* getMask() const { return mask_; }

private:
    bool init(float width, float height);

    engine::RenderTexture* content_ = nullptr;
    engine::RenderTexture* mask_ = nullptr;
    float width_ = 0.f;
    float height_ = 0.f;
    engine::QuadCommand command_;
    engine::V3F_C4B_T2F_Quad quad_{};
    engine::GLProgramState* state_ = nullptr;
    static engine::GLProgram* m_customProgram;
};

} // namespace zl
