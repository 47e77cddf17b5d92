/*
 * Holds what the kinds of light share: colour times intensity, the transform recorded at the last
 * draw, and the two uniforms built from them. The light node calls setShader and then applyUniform
 * while it renders, so nothing is painted in draw itself. A light and its nodes point at each
 * other, and both sides are cleared together.
 */
#include "Lights/Light.h"

#include "Lights/LightNode.h"
#include "Lights/ShaderCache.h"

namespace zl::Lights {

// unregisterLight erases that node from registeredWith_, so each turn shortens the list and the
// loop ends.
Light::~Light() {
    while (!registeredWith_.empty()) registeredWith_.back()->unregisterLight(this);
}

bool Light::initWithLightNode(LightNode* node) {
    if (!node || !engine::Node::init()) return false;
    node_ = node;
    node_->registerLight(this);
    return true;
}

void Light::setShader() {
    ShaderCache::instance.useShader(kind_);
}

void Light::setIntensity(float intensity) {
    intensity_ = intensity;
    updateEffectiveColor();
}

void Light::setColor(float r, float g, float b, float a) {
    color_ = {r, g, b, a};
    updateEffectiveColor();
}

void Light::updateEffectiveColor() {
    // Alpha is scaled along with the colour: white at intensity 0.15 gives 0.15 in all four parts.
    for (int i = 0; i < 4; ++i) effectiveColor_[i] = color_[i] * intensity_;
}

void Light::draw(engine::Renderer*, const engine::Mat4& transform, uint32_t) {
    transform_ = transform;
}

std::array<float, 16> Light::lightMatrix() const {
    std::array<float, 16> e{};
    if (!node_) return e;
    const engine::Size& size = node_->getContentSize();
    const float w = size.width, h = size.height;
    const float* m = transform_.m;
    // Distance becomes clip units: 200 on a node 800 wide gives s = 0.5, so a unit quad reaches
    // 200 to each side.
    const float s = distance_ / w * 2.f;
    const float aspect = w / h;
    e[0] = -s * m[0];
    e[1] = s * stretch_ * m[1];
    // The shaders multiply vector by matrix, so e[0] to e[3] make up clip x and the offset sits in
    // e[3], not e[12]. A light at x = w / 2 gets 0.
    e[3] = 2.f * m[12] / w - 1.f;
    e[4] = -s * m[4] * aspect;
    e[5] = s * stretch_ * m[5] * aspect;
    // Clip y is negated: a light at the top (m[13] = h) lands at -1, the row LightNode shows at
    // its top edge.
    e[7] = -(2.f * m[13] / h - 1.f);
    e[10] = 1.f;
    e[15] = 1.f;
    return e;
}

void Light::applyMatrix() const {
    const std::array<float, 16> e = lightMatrix();
    glUniformMatrix4fv(ShaderCache::instance.getUniformLocation(kind_, "u_matrix"), 1, GL_FALSE, e.data());
}

void Light::applyColor() const {
    glUniform4fv(ShaderCache::instance.getUniformLocation(kind_, "u_color"), 1, effectiveColor_.data());
}

} // namespace zl::Lights
