#pragma once

#include "Lights/Light.h"

namespace zl::Lights {

// A cone of light: distance 2400, intensity 0.15.
class SpotLight : public Light {
public:
    // Registered with the node; null without a node.
    [[nodiscard]] static SpotLight* create(LightNode* node);

    void applyUniform() override;

private:
    SpotLight() : Light(LightKind::Spot) {}
    bool init(LightNode* node);
};

} // namespace zl::Lights
