#pragma once

#include <cstdint>
#include <string>

#include "engine/Color.h"

namespace engine {
class GLProgramState;
class Texture2D;
} // namespace engine

namespace zl {

struct Gradient {
    enum Type : int { Linear = 0, Radial = 1 };

    engine::Color4F startColor;
    engine::Color4F endColor;
    int type = Linear;
    float angle = 0.f;  // degrees
    uint32_t reserved[3] = {};
};

// A shader look for a sprite: GLSL sources, the program state built from
// them with its uniforms, a base colour and an optional gradient.  A copy
// shares the program state and gradient texture and keeps both alive.
class BlendMode {
public:
    explicit BlendMode(const engine::Color4F& color = engine::Color4F(1.f, 1.f, 1.f, 1.f));
    explicit BlendMode(const Gradient& gradient);
    BlendMode(const BlendMode& other);
    BlendMode& operator=(const BlendMode& other);
    ~BlendMode();

    // Compiles and links the current sources; false (and no program state)
    // when a shader does not compile or link.
    bool initShaderProgram();
    [[nodiscard]] engine::GLProgramState* getGLProgramState() const { return programState_; }
    // The gradient as an RGBA texture: 256 x 1 linear, 64 x 64 radial, and a
    // texture without data for any other type.
    void generateBlendTexture();

    [[nodiscard]] const std::string& getVertexSource() const { return vertexSource_; }
    [[nodiscard]] const std::string& getFragmentSource() const { return fragmentSource_; }
    [[nodiscard]] const engine::Color4F& getColor() const { return color_; }
    [[nodiscard]] const Gradient& getGradient() const { return gradient_; }
    [[nodiscard]] engine::Texture2D* getBlendTexture() const { return blendTexture_; }
    [[nodiscard]] bool hasGradient() const { return hasGradient_; }

    static const char* const kDefaultVertexShader;
    static const char* const kDefaultFragmentShader;

protected:
    // A kind's shader: its blend function (vec4 blend(vec4 c1, vec4 c2) or,
    // for the one-argument kinds, vec4 blend(vec4 c1)) and how main finds c2.
    enum class Source { Colour, Gradient, None };
    void buildKind(const std::string& blendFunction, Source source);
    void setPower(float power);

    std::string vertexSource_;
    std::string fragmentSource_;
    engine::GLProgramState* programState_ = nullptr;  // retained
    engine::Color4F color_;
    Gradient gradient_;
    engine::Texture2D* blendTexture_ = nullptr;  // retained
    bool hasGradient_ = false;
};

class BlendOverlay : public BlendMode {
public:
    explicit BlendOverlay(const engine::Color4F& color);
    explicit BlendOverlay(const Gradient& gradient);
};

class BlendScreen : public BlendMode {
public:
    explicit BlendScreen(const engine::Color4F& color);
    explicit BlendScreen(const Gradient& gradient);
};

class BlendMultiply : public BlendMode {
public:
    explicit BlendMultiply(const engine::Color4F& color);
    explicit BlendMultiply(const Gradient& gradient);
};

// Hue and saturation of the blend colour, value of the texel.
class BlendColor : public BlendMode {
public:
    explicit BlendColor(const engine::Color4F& color);
    explicit BlendColor(const Gradient& gradient);
};

class BlendColorWithIntensity : public BlendMode {
public:
    BlendColorWithIntensity(const engine::Color4F& color, float power);
    void setPower(float power) { BlendMode::setPower(power); }
};

// power 1 is pure grey; less adds the colour back on top of the grey.
class BlendDesaturate : public BlendMode {
public:
    explicit BlendDesaturate(float power);
};

class BlendDesaturateOverlay : public BlendMode {
public:
    BlendDesaturateOverlay(float power, const engine::Color4F& color);
};

class BlendNegativ : public BlendMode {
public:
    BlendNegativ();
};

} // namespace zl
