#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "ui/CustomRenderCommand.h"
#include "ui/MathOperations.h"

namespace engine {
class GLProgram;
class GLProgramState;
class Texture2D;
} // namespace engine

// A flat shape from a ".tri" file: a triangle mesh with per-vertex styles
// (texture u, v, gradient position, edge flag), an outline used for hit
// tests and a generated 2-point edge strip, two colours and two optional
// embedded textures.
class TriSprite : public zl::CustomDrawInterface, public engine::Node {
public:
    struct Texture {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        bool rgba = false;
        std::vector<unsigned char> pixels;  // empty: no texture
    };
    // What a ".tri" file holds, with the edge strip already appended.
    struct Mesh {
        std::vector<engine::Vec2> outline;
        std::vector<engine::Vec2> positions;
        std::vector<std::array<float, 4>> styles;
        std::size_t fileVertices = 0;
        float angle = 0.f;
        float gradientOffset = 0.f, gradientScale = 1.f;
        float textureX = 0.f, textureY = 0.f, textureWidth = 1.f, textureHeight = 1.f;
        std::array<float, 4> color1{}, color2{};
        Texture texture1, texture2;
        float minX = 0.f, maxX = 0.f, minY = 0.f, maxY = 0.f;
    };

    // Null when the file cannot be read or breaks the format's size rules.
    [[nodiscard]] static TriSprite* create(const std::string& path, float scale = 1.f);
    // Every size and count is checked against the bytes that remain.
    [[nodiscard]] static bool parse(const unsigned char* data, std::size_t size, float scale, Mesh& mesh);

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;
    void customDraw(const engine::Mat4& transform) override;
    ~TriSprite() override;
    void setOpacity(uint8_t opacity) override;

    [[nodiscard]] bool isInside(engine::Vec2 point) const;
    void updateCollisionPoints(std::vector<MathOperations::Collision>& list, engine::Vec2& a, engine::Vec2& b);
    [[nodiscard]] engine::Vec2 getPointWithIndexGlobal(int index) const;

    [[nodiscard]] const Mesh& getMesh() const { return mesh_; }
    [[nodiscard]] engine::GLProgram* getProgram() const;
    [[nodiscard]] static engine::GLProgram* fullProgram() { return m_customProgram; }
    [[nodiscard]] static engine::GLProgram* simpleProgram() { return m_customProgram_simplyfied; }

private:
    TriSprite() = default;
    bool init(const std::string& path, float scale);
    bool load(const std::string& path);
    void updateShader();

    Mesh mesh_;
    float scale_ = 1.f;
    GLuint buffer_ = 0;
    engine::Texture2D* texture1_ = nullptr;
    engine::Texture2D* texture2_ = nullptr;
    engine::GLProgramState* state_ = nullptr;
    static engine::GLProgram* m_customProgram;
    static engine::GLProgram* m_customProgram_simplyfied;
};
