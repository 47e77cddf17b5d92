#pragma once

#include <array>
#include <vector>

#include "Lights/LightKind.h"
#include "engine/Mat4.h"
#include "engine/Node.h"

namespace zl::Lights {

class LightNode;

// A light of a light node, placed anywhere in the scene graph: its draw only
// records the transform the node renders it with.  The light leaves the
// list of every node it is registered with when it is destroyed.
class Light : public engine::Node {
public:
    ~Light() override;

    // Sets this light's uniforms on its kind's current program.
    virtual void applyUniform() = 0;
    // Makes this light's kind current in the shader cache.
    virtual void setShader();
    virtual void setDistance(float distance) { distance_ = distance; }
    virtual void setIntensity(float intensity);
    using engine::Node::setColor;
    virtual void setColor(float r, float g, float b, float a);

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    // The light's matrix for "u_matrix" (uploaded in this order, untransposed).
    [[nodiscard]] std::array<float, 16> lightMatrix() const;

    [[nodiscard]] LightKind getKind() const { return kind_; }
    [[nodiscard]] LightNode* getLightNode() const { return node_; }
    [[nodiscard]] float getDistance() const { return distance_; }
    [[nodiscard]] float getStretch() const { return stretch_; }
    [[nodiscard]] float getIntensity() const { return intensity_; }
    [[nodiscard]] const std::array<float, 4>& getEffectiveColor() const { return effectiveColor_; }
    [[nodiscard]] const engine::Mat4& getLastTransform() const { return transform_; }

protected:
    explicit Light(LightKind kind) : kind_(kind) {}
    // Initialises the node and registers with the light node.
    bool initWithLightNode(LightNode* node);
    void applyMatrix() const;
    void applyColor() const;

    float stretch_ = 1.f;

private:
    friend class LightNode;
    void updateEffectiveColor();

    LightNode* node_ = nullptr;  // not retained; cleared when the node goes first
    // Every node listing this light (the owner and any it was registered
    // with since), so none keeps a pointer to it after it is gone.
    std::vector<LightNode*> registeredWith_;
    LightKind kind_;
    float distance_ = 200.f;
    float intensity_ = 1.f;
    std::array<float, 4> color_{1.f, 1.f, 1.f, 1.f};
    std::array<float, 4> effectiveColor_{1.f, 1.f, 1.f, 1.f};
    engine::Mat4 transform_;
};

} // namespace zl::Lights
