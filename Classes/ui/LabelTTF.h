#pragma once

#include "engine/GL.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace engine {
class GLProgram;
class Texture2D;
}

namespace zl {

// A GL program made of the engine's standard sprite vertex shader and a
// packaged fragment shader, with the locations of its own uniforms by name.
class MCGLProgram {
public:
    // Null (logged) when the file cannot be read or the program does not link.
    [[nodiscard]] static std::unique_ptr<MCGLProgram> create(const std::string& fragmentFile,
                                                             std::initializer_list<const char*> uniforms);
    explicit MCGLProgram(engine::GLProgram* program);  // retains it
    ~MCGLProgram();
    MCGLProgram(const MCGLProgram&) = delete;
    MCGLProgram& operator=(const MCGLProgram&) = delete;

    [[nodiscard]] engine::GLProgram* program() const { return program_; }
    // -1 for a name that was not looked up (GL ignores such a location).
    [[nodiscard]] GLint location(const std::string& name) const;

private:
    engine::GLProgram* program_;
    std::map<std::string, GLint> uniforms_;
};

// A TTF text with an outline and a drop shade, baked once at creation into a
// texture through the packaged "zlother/stroke.fsh" and "zlother/shade.fsh"
// programs; later changes of the text do not show.
class LabelTTF : public engine::Sprite {
public:
    [[nodiscard]] static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                                          float strokeRadius);
    ~LabelTTF() override;

    [[nodiscard]] const std::string& getText() const { return text_; }
    [[nodiscard]] float getStrokeRadius() const { return strokeRadius_; }
    // Pixels left around the raw text for the effects: ceil(stroke radius) + 2.
    [[nodiscard]] int getMargin() const;
    // The raw text, the text with its margin, and the finished result.
    [[nodiscard]] engine::Sprite* getRawSprite() const { return raw_; }
    [[nodiscard]] engine::Sprite* getExpandedSprite() const { return expanded_; }
    [[nodiscard]] engine::Sprite* getEffectSprite() const { return effect_; }

    // The shared programs (null until a label built them, or when their
    // shader could not be made).
    [[nodiscard]] static MCGLProgram* program_stroke();
    [[nodiscard]] static MCGLProgram* program_shade();

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

private:
    LabelTTF() = default;
    bool initLabel(const std::string& text, const std::string& fontName, float fontSize, float strokeRadius);
    void bakeRaw();
    void bakeExpanded();
    void bakeEffect();
    void drawStroke();
    void drawShade();
    void drawQuadWith(const MCGLProgram& program);

    engine::Sprite* raw_ = nullptr;       // retained
    engine::Sprite* expanded_ = nullptr;  // retained
    engine::Sprite* effect_ = nullptr;    // retained
    std::string text_ = "text";
    std::string fontName_ = "Arial.ttf";
    float fontSize_ = 50.f;
    engine::Color4B fontColor_{255, 255, 255, 255};
    float strokeRadius_ = 2.f;
    engine::Color4B strokeColor_{0, 0, 0, 1};
    float shadeRadius_ = 1.f;
    engine::Vec2 shadeDir_{0.819152f, 0.573576f};
    engine::Color4B shadeColor_{0, 0, 0, 1};

    engine::Mat4 effectTransform_;
    engine::CustomCommand strokeCommand_;
    engine::CustomCommand shadeCommand_;
};

} // namespace zl
