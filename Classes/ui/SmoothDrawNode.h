#pragma once

#include "engine/DrawNode.h"
#include "engine/GL.h"
#include "engine/Renderer.h"

#include <array>
#include <string>

namespace engine {
class EventListenerCustom;
class Texture2D;
}

namespace zl {

// A draw node whose edges are smoothed from the vertices' distance to the
// shape's centre line (the texture coordinate, 1 at the edge), with no
// derivative functions in the shader.  It draws from vertex buffers of its
// own (with vertex array objects where the device has them) and builds them
// and its program again when the renderer is recreated.
class SmoothDrawNode : public engine::DrawNode {
public:
    [[nodiscard]] static SmoothDrawNode* create(float lineWidth = 1.f);
    ~SmoothDrawNode() override;

    // What the fragment shader multiplies the colour by, for a texture
    // coordinate of the given length.
    [[nodiscard]] static float coverage(float length);

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    // Buffers and vertex array objects: triangles, lines, points (0 when absent).
    enum Buffer { kTriangles, kLines, kPoints, kBufferCount };
    [[nodiscard]] GLuint getBufferName(Buffer which) const { return vbo_[which]; }
    [[nodiscard]] GLuint getVertexArrayName(Buffer which) const { return vao_[which]; }

protected:
    bool initSmooth();
    // Builds the program from the sources; false when it does not link.
    bool useProgram(const char* vertex, const char* fragment);
    // The program and what depends on it; run again on a recreated renderer.
    virtual bool setUpProgram();
    void setUpBuffers();
    void deleteBuffers();
    void onDraw();

    engine::EventListenerCustom* recreated_ = nullptr;
    std::array<GLuint, kBufferCount> vbo_{};
    std::array<GLuint, kBufferCount> vao_{};
    std::array<int, kBufferCount> capacity_{};
    engine::Mat4 drawTransform_;
    engine::CustomCommand drawCommand_;
};

// The same, filled with a repeating texture laid over the screen instead of
// the vertex colours.
class SmoothDrawNodeWithTexture : public SmoothDrawNode {
public:
    // Null when the picture cannot be loaded.
    [[nodiscard]] static SmoothDrawNodeWithTexture* create(const std::string& texturePath, float lineWidth = 1.f);
    ~SmoothDrawNodeWithTexture() override;

    [[nodiscard]] const std::string& getTexturePath() const { return texturePath_; }
    [[nodiscard]] engine::Texture2D* getPatternTexture() const { return texture_; }

protected:
    bool setUpProgram() override;

private:
    bool loadTexture();

    std::string texturePath_;
    engine::Texture2D* texture_ = nullptr;  // owned
};

} // namespace zl
