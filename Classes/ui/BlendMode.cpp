/*
 * Builds shader programs that blend a texture with a colour or a gradient, or alter it alone. Each
 * kind supplies a GLSL blend function; buildKind joins it between a common header and one of three
 * mains, compiles the result and writes the uniforms. A gradient is first painted into a small
 * texture by the base constructor, which finishes before the derived one calls buildKind. Copies
 * share the program state and the texture by reference count. If a program fails, the state stays
 * null and setPower does nothing.
 */
#include "ui/BlendMode.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GLProgram.h"
#include "engine/GLProgramState.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace zl {
namespace {

// Sprite vertices arrive in world space, so only the projection applies.
const char* const kVertex = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
varying vec2 texCoord;
void main() {
    gl_Position = CC_PMatrix * a_position;
    texCoord = a_texCoord;
}
)";

// Copies the texture unchanged; an object keeps this source until buildKind replaces it.
const char* const kFragment = R"(varying lowp vec2 texCoord;
void main() {
    gl_FragColor = texture2D(CC_Texture0, texCoord);
}
)";

// The mains are written against these names. The power uniform is not here: the kinds that use it
// declare it themselves.
const char* const kHeader = R"(varying lowp vec2 texCoord;
uniform mediump vec4 u_blendColor;
uniform highp float u_blendAngle;
uniform highp sampler2D u_blendTexture;
)";

// Calls a two-argument blend, which must stand earlier in the joined source because GLSL needs a
// function declared before its use.
const char* const kMainColour = R"(
void main() {
    vec4 c = texture2D(CC_Texture0, texCoord);
    gl_FragColor = blend(c, u_blendColor);
}
)";

// Turns the coordinates about the centre and uses the turned x as the place along the gradient.
// Angle 0 gives s = texCoord.x; 90 degrees gives s = 1 - texCoord.y. At slanted angles the corners
// fall outside 0 to 1, so the texture's wrap mode decides there.
const char* const kMainGradient = R"(
void main() {
    vec4 c = texture2D(CC_Texture0, texCoord);
    highp vec2 uv = texCoord * 2.0 - 1.0;
    highp float s = ((cos(u_blendAngle) * uv.x - sin(u_blendAngle) * uv.y) + 1.0) / 2.0;
    gl_FragColor = blend(c, texture2D(u_blendTexture, vec2(s, texCoord.y)));
}
)";

// For the kinds whose blend takes the texel alone.
const char* const kMainSingle = R"(
void main() {
    vec4 c = texture2D(CC_Texture0, texCoord);
    gl_FragColor = blend(c);
}
)";

// The luma of the texel picks one branch for all three channels.
const char* const kOverlayFunction = R"(
vec4 overlay(vec4 c1, vec4 c2) {
    if (c1.a < 0.95) return c1;
    float luma = dot(c1.rgb, vec3(0.299, 0.587, 0.114));
    if (luma < 0.5) return min(2.0 * vec4(c1.rgb * c2.rgb, c1.a), 1.0);
    return min(vec4(1.0 - 2.0 * (1.0 - c1.rgb) * (1.0 - c2.rgb), c1.a), 1.0);
}
)";

// Grey is the mean of the smallest and largest channel, and the colour is added to it, not mixed.
// Texel (0.8, 0.4, 0.2) has grey 0.5: power 1 gives 0.5 throughout, power 0.5 gives (0.9, 0.7,
// 0.6).
const char* const kDesaturateFunction = R"(
vec4 desaturate(vec4 c1, highp float power) {
    float grey = (min(c1.r, min(c1.g, c1.b)) + max(c1.r, max(c1.g, c1.b))) / 2.0;
    return vec4(vec3(grey) + (1.0 - power) * c1.rgb, c1.a);
}
)";

// The usual branch-free conversions; highp keeps e from vanishing.
const char* const kHsvFunctions = R"(
highp vec3 rgb2hsv(highp vec3 c) {
    highp vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    highp vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    highp vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    highp float d = q.x - min(q.w, q.y);
    highp float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}
highp vec3 hsv2rgb(highp vec3 c) {
    highp vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
    highp vec3 p = abs(fract(c.xxx + K.xyz) * 6.0 - K.www);
    return c.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), c.y);
}
vec4 colour(vec4 c1, vec4 c2) {
    highp vec3 a = rgb2hsv(c1.rgb);
    highp vec3 b = rgb2hsv(c2.rgb);
    return vec4(hsv2rgb(vec3(b.x, b.y, a.z)), c1.a * c2.a);
}
)";

// This and the strings below are built during static initialisation, so a blend must not be
// constructed by another source's static initialiser, which might run earlier.
const std::string kOverlay = std::string(kOverlayFunction) + R"(
vec4 blend(vec4 c1, vec4 c2) { return overlay(c1, c2); }
)";

// Brightens: 0.5 with 0.5 gives 0.75, and black leaves the texel's colour as it was. The alphas
// are multiplied.
const std::string kScreen = R"(
vec4 blend(vec4 c1, vec4 c2) { return vec4(1.0 - (1.0 - c1.rgb) * (1.0 - c2.rgb), c1.a * c2.a); }
)";

// Darkens: 0.5 with 0.5 gives 0.25. Alpha is multiplied as well, so a half-transparent colour also
// fades the sprite.
const std::string kMultiply = R"(
vec4 blend(vec4 c1, vec4 c2) { return c1 * c2; }
)";

// Takes hue and saturation from the second colour and the value from the texel: (0.8, 0.2, 0.2)
// with pure blue gives (0, 0, 0.8).
const std::string kColour = std::string(kHsvFunctions) + R"(
vec4 blend(vec4 c1, vec4 c2) { return colour(c1, c2); }
)";

// Mixes between the texel at power 0 and the full recolouring at power 1, alpha included.
const std::string kColourWithIntensity = std::string("uniform mediump float u_power;\n") + kHsvFunctions + R"(
vec4 blend(vec4 c1, vec4 c2) { return (1.0 - u_power) * c1 + u_power * colour(c1, c2); }
)";

const std::string kDesaturate = std::string("uniform highp float u_power;\n") + kDesaturateFunction + R"(
vec4 blend(vec4 c1) { return desaturate(c1, u_power); }
)";

// Overlay runs on the greyed texel. Alpha passes through desaturate unchanged, so texels below
// overlay's 0.95 limit come out grey but without the colour.
const std::string kDesaturateOverlay =
    std::string("uniform highp float u_power;\n") + kDesaturateFunction + kOverlayFunction + R"(
vec4 blend(vec4 c1, vec4 c2) { return overlay(desaturate(c1, u_power), c2); }
)";

const std::string kNegative = R"(
vec4 blend(vec4 c1) { return vec4(1.0 - c1.rgb, c1.a); }
)";

constexpr double kDegreesToRadians = 0.017453292519943295;

// Clamped before the cast, since converting a float outside the range of uint8_t is undefined.
// Fractions are cut off: 254.9 becomes 254.
uint8_t channel(float value) { return static_cast<uint8_t>(std::clamp(value, 0.f, 255.f)); }

// Retains the new object before releasing the old one, so putting the same object in its own slot
// cannot destroy it. A null value just empties the slot.
template <class T>
void assign(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace

const char* const BlendMode::kDefaultVertexShader = kVertex;
const char* const BlendMode::kDefaultFragmentShader = kFragment;

BlendMode::BlendMode(const engine::Color4F& color)
    : vertexSource_(kVertex), fragmentSource_(kFragment), color_(color) {}

// color_ receives the start colour, while buildKind's gradient source reads the texture made here.
BlendMode::BlendMode(const Gradient& gradient) : BlendMode(gradient.startColor) {
    gradient_ = gradient;
    hasGradient_ = true;
    generateBlendTexture();
}

// The copy shares the program state instead of building its own, so setPower on either one changes
// the uniform for both.
BlendMode::BlendMode(const BlendMode& other)
    : vertexSource_(other.vertexSource_),
      fragmentSource_(other.fragmentSource_),
      color_(other.color_),
      gradient_(other.gradient_),
      hasGradient_(other.hasGradient_) {
    assign(programState_, other.programState_);
    assign(blendTexture_, other.blendTexture_);
}

BlendMode& BlendMode::operator=(const BlendMode& other) {
    if (this == &other) return *this;
    vertexSource_ = other.vertexSource_;
    fragmentSource_ = other.fragmentSource_;
    color_ = other.color_;
    gradient_ = other.gradient_;
    hasGradient_ = other.hasGradient_;
    assign(programState_, other.programState_);
    assign(blendTexture_, other.blendTexture_);
    return *this;
}

BlendMode::~BlendMode() {
    assign(programState_, static_cast<engine::GLProgramState*>(nullptr));
    assign(blendTexture_, static_cast<engine::Texture2D*>(nullptr));
}

// The old state is dropped first, so a failure at a later step leaves null rather than an outdated
// program.
bool BlendMode::initShaderProgram() {
    assign(programState_, static_cast<engine::GLProgramState*>(nullptr));
    engine::GLProgram* program =
        engine::GLProgram::createWithByteArrays(vertexSource_.c_str(), fragmentSource_.c_str());
    if (!program) return false;
    // Attribute locations take effect when the program is linked, so they must be bound before
    // link.
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION, engine::GLProgram::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    if (!program->link()) return false;
    program->updateUniforms();
    assign(programState_, engine::GLProgramState::create(program));
    return programState_ != nullptr;
}

void BlendMode::generateBlendTexture() {
    auto* texture = new engine::Texture2D();
    const engine::Color4F& a = gradient_.startColor;
    const engine::Color4F& b = gradient_.endColor;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    if (gradient_.type == Gradient::Linear) {
        width = 256;
        height = 1;
        for (int k = 0; k < 256; ++k) {
            // The weights add up to 255, so the sums are already on the byte scale: red from 1 to
            // 0 gives 255 at k 0, 204 at k 51 and 0 at k 255.
            const float s = static_cast<float>(255 - k), e = static_cast<float>(k);
            for (float v : {a.r * s + b.r * e, a.g * s + b.g * e, a.b * s + b.b * e, a.a * s + b.a * e}) {
                pixels.push_back(channel(v));
            }
        }
    } else if (gradient_.type == Gradient::Radial) {
        width = height = 64;
        for (int y = 32; y > -32; --y) {
            for (int x = 32; x > -32; --x) {
                // Distance from the centre as a share of 32, capped at 1: x 16, y 0 gives an even
                // mix, and the corners take the pure end colour.
                const float t = std::min(std::sqrt(static_cast<float>(x * x + y * y)), 32.f) / 32.f;
                for (float v : {a.r * (1 - t) + b.r * t, a.g * (1 - t) + b.g * t, a.b * (1 - t) + b.b * t,
                                a.a * (1 - t) + b.a * t}) {
                    pixels.push_back(channel(v * 255.f));
                }
            }
        }
    }
    if (!pixels.empty()) {
        texture->initWithData(pixels.data(), pixels.size(), engine::Texture2D::PixelFormat::RGBA8888, width, height,
                              engine::Size(static_cast<float>(width), static_cast<float>(height)));
    }
    assign(blendTexture_, texture);
    // Gives up the reference from new, leaving the slot as the owner.
    texture->release();
}

// The source must match the blend function: None expects one argument, the others two, or the
// program does not compile.
void BlendMode::buildKind(const std::string& blendFunction, Source source) {
    fragmentSource_ = std::string(kHeader) + blendFunction +
                      (source == Source::None ? kMainSingle : source == Source::Gradient ? kMainGradient : kMainColour);
    if (!initShaderProgram()) {
        engine::log("BlendMode: shader program failed");
        return;
    }
    // The uniforms are written once, here; a program rebuilt through initShaderProgram gets a new
    // state without them.
    if (source == Source::Colour) {
        programState_->setUniformVec4("u_blendColor", color_);
    } else if (source == Source::Gradient) {
        programState_->setUniformTexture("u_blendTexture", blendTexture_);
        programState_->setUniformFloat("u_blendAngle", static_cast<float>(gradient_.angle * kDegreesToRadians));
    }
}

void BlendMode::setPower(float power) {
    if (programState_) programState_->setUniformFloat("u_power", power);
}

BlendOverlay::BlendOverlay(const engine::Color4F& color) : BlendMode(color) { buildKind(kOverlay, Source::Colour); }
BlendOverlay::BlendOverlay(const Gradient& gradient) : BlendMode(gradient) { buildKind(kOverlay, Source::Gradient); }
BlendScreen::BlendScreen(const engine::Color4F& color) : BlendMode(color) { buildKind(kScreen, Source::Colour); }
BlendScreen::BlendScreen(const Gradient& gradient) : BlendMode(gradient) { buildKind(kScreen, Source::Gradient); }
BlendMultiply::BlendMultiply(const engine::Color4F& color) : BlendMode(color) { buildKind(kMultiply, Source::Colour); }
BlendMultiply::BlendMultiply(const Gradient& gradient) : BlendMode(gradient) {
    buildKind(kMultiply, Source::Gradient);
}
BlendColor::BlendColor(const engine::Color4F& color) : BlendMode(color) { buildKind(kColour, Source::Colour); }
BlendColor::BlendColor(const Gradient& gradient) : BlendMode(gradient) { buildKind(kColour, Source::Gradient); }

// The power can be set only after buildKind, because the program state that holds it does not
// exist before.
BlendColorWithIntensity::BlendColorWithIntensity(const engine::Color4F& color, float power) : BlendMode(color) {
    buildKind(kColourWithIntensity, Source::Colour);
    setPower(power);
}

// The qualified call goes straight to the base version, which writes the uniform.
BlendDesaturate::BlendDesaturate(float power) {
    buildKind(kDesaturate, Source::None);
    BlendMode::setPower(power);
}

// The colour reaches the shader through buildKind and the power separately, so the power can
// change later without a rebuild.
BlendDesaturateOverlay::BlendDesaturateOverlay(float power, const engine::Color4F& color) : BlendMode(color) {
    buildKind(kDesaturateOverlay, Source::Colour);
    BlendMode::setPower(power);
}

BlendNegativ::BlendNegativ() { buildKind(kNegative, Source::None); }

} // namespace zl
