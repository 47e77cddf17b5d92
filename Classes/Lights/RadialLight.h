#pragma once

#include "Lights/Light.h"

namespace zl::Lights {

// A round light fading from its centre to its distance.
class RadialLight : public Light {
public:
    // Registered with the node; null without a node.
    [[nodiscard]] static RadialLight* create(LightNode* node);

    void applyUniform() override;

private:
    RadialLight() : Light(LightKind::Radial) {}
};

} // namespace zl::Lights
