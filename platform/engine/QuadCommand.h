#pragma once

#include "engine/BlendFunc.h"
#include "engine/GL.h"
#include "engine/Mat4.h"
#include "engine/Quad.h"
#include "engine/Renderer.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class GLProgramState;

// Draws textured quads.  Consecutive quad commands with the same texture,
// program state and blend function are drawn together in one call: executing
// a quad command only queues its quads (moved to world space on the CPU);
// the batch is drawn when the key changes, before any other command runs and
// at the end of the frame (QuadCommand::flush).
class QuadCommand : public RenderCommand {
public:
    QuadCommand();

    // quads must stay valid until the renderer has run the command.
    void init(float globalZOrder, GLuint textureID, GLProgramState* programState, const BlendFunc& blend,
              const V3F_C4B_T2F_Quad* quads, size_t quadCount, const Mat4& modelView, uint32_t flags = 0);

    void execute() override;

    [[nodiscard]] GLuint getTextureID() const { return textureID_; }
    [[nodiscard]] GLProgramState* getGLProgramState() const { return programState_; }
    [[nodiscard]] const BlendFunc& getBlendType() const { return blend_; }
    [[nodiscard]] size_t getQuadCount() const { return quadCount_; }
    [[nodiscard]] const V3F_C4B_T2F_Quad* getQuads() const { return quads_; }
    [[nodiscard]] const Mat4& getModelView() const { return modelView_; }

    // Draws whatever quads are waiting.
    static void flush();
    // Draw calls made since the counter was last reset (benchmarks, tests).
    [[nodiscard]] static unsigned drawCalls();
    static void resetDrawCalls();

private:
    GLuint textureID_ = 0;
    GLProgramState* programState_ = nullptr;
    BlendFunc blend_;
    const V3F_C4B_T2F_Quad* quads_ = nullptr;
    size_t quadCount_ = 0;
    Mat4 modelView_;
};

// Draws triangles of draw-node vertices through a program state with the
// node's model-view (blend given).  Not batched.
class TrianglesCommand : public RenderCommand {
public:
    TrianglesCommand();
    void init(float globalZOrder, GLuint textureID, GLProgramState* programState, const BlendFunc& blend,
              const V2F_C4B_T2F* vertices, size_t vertexCount, GLenum mode, const Mat4& modelView);
    void execute() override;

private:
    GLuint textureID_ = 0;
    GLProgramState* programState_ = nullptr;
    BlendFunc blend_;
    const V2F_C4B_T2F* vertices_ = nullptr;
    size_t count_ = 0;
    GLenum mode_ = GL_TRIANGLES;
    Mat4 modelView_;
};

} // namespace engine
