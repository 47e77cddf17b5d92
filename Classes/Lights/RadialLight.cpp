/*
 * Draws a round light by uploading the shared matrix and colour uniforms, with no settings of its
 * own.
 */
#include "Lights/RadialLight.h"

namespace zl::Lights {

RadialLight* RadialLight::create(LightNode* node) {
    auto* light = new RadialLight();
    if (!light->initWithLightNode(node)) {
        delete light;
        return nullptr;
    }
    light->autorelease();
    return light;
}

void RadialLight::applyUniform() {
    applyMatrix();
    applyColor();
}

} // namespace zl::Lights
