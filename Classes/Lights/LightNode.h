#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "Lights/LightKind.h"
#include "engine/GL.h"
#include "engine/Sprite.h"

namespace zl::Lights {

class Light;

// A full-screen overlay that darkens the scene and adds light where its
// lights stand: every frame the visible lights are rendered into a light
// texture, which is then drawn over the scene twice, once multiplying
// (skipped at darkness 0) and once adding.  Lights are not owned.
class LightNode : public engine::Sprite {
public:
    static constexpr GLuint kNoName = static_cast<GLuint>(-1);

    [[nodiscard]] static LightNode* create(int zOrder);
    ~LightNode() override;

    using engine::Sprite::init;
    virtual bool init(int zOrder);
    // The light texture is always shown whole, whatever the rectangle.
    virtual void setTextureCoords(const engine::Rect& rect);
    virtual void registerLight(Light* light);
    // A light leaving (destroyed) is taken off its list.
    void unregisterLight(Light* light);

    void setDarkness(uint8_t darkness);
    void setDarknessColor(float r, float g, float b, float a);
    // Creates the light framebuffer, its texture and the quad buffer.
    void generate();
    // Deletes what generate made.
    void clear();

    // Children come only through the explicit forms.
    using engine::Sprite::addChild;
    void addChild(engine::Node* child);

    void visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    [[nodiscard]] uint8_t getDarkness() const { return darkness_; }
    [[nodiscard]] GLuint getLightTexture() const { return lightTexture_; }
    [[nodiscard]] GLuint getLightFramebuffer() const { return framebuffer_; }
    [[nodiscard]] const engine::Size& getLightTextureSize() const { return textureSize_; }
    [[nodiscard]] const std::vector<Light*>& getLights(LightKind kind) { return lights_[kind]; }
    [[nodiscard]] const engine::V3F_C4B_T2F_Quad& getDarknessQuad() const { return darknessQuad_; }
    // Maps the 1366-point-wide design space onto the visible area.
    [[nodiscard]] static engine::Mat4 overlayTransform();

private:
    LightNode();
    void renderLights();

    GLuint lightTexture_ = 0;
    GLuint framebuffer_ = kNoName;
    GLuint vertexBuffer_ = kNoName;
    engine::Size textureSize_;
    uint8_t darkness_ = 0;
    std::array<float, 4> darknessColor_{0.f, 0.f, 0.f, 1.f};
    std::map<LightKind, std::vector<Light*>> lights_;
    engine::V3F_C4B_T2F_Quad darknessQuad_{};
    engine::QuadCommand darknessCommand_;
};

} // namespace zl::Lights
