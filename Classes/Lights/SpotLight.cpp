/*
 * Sets up a spot light with its own distance and intensity, then draws it with the shared matrix
 * and colour uniforms.
 */
#include "Lights/SpotLight.h"

namespace zl::Lights {

SpotLight* SpotLight::create(LightNode* node) {
    auto* light = new SpotLight();
    if (!light->init(node)) {
        delete light;
        return nullptr;
    }
    light->autorelease();
    return light;
}

bool SpotLight::init(LightNode* node) {
    if (!initWithLightNode(node)) return false;
    setDistance(2400.f);
    stretch_ = 1.f;
    // Goes through the setter so that the effective colour is recomputed too.
    setIntensity(0.15f);
    return true;
}

void SpotLight::applyUniform() {
    applyMatrix();
    applyColor();
}

} // namespace zl::Lights
