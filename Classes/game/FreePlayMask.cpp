/*
 * Sends the node's draw call to the custom-draw interface and paints one solid rectangle in
 * customDraw.
 */
#include "game/FreePlayMask.h"

#include "engine/Director.h"
#include "engine/DrawPrimitives.h"

FreePlayMask* FreePlayMask::create() {
    auto* mask = new FreePlayMask();
    mask->autorelease();
    return mask;
}

void FreePlayMask::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    zl::CustomDrawInterface::draw(renderer, transform, flags);
}

void FreePlayMask::customDraw(const engine::Mat4& transform) {
    auto* director = engine::Director::getInstance();
    // The matrix is pushed before it is overwritten and popped after drawing, so nodes drawn later
    // get the previous one back. Each push needs its pop.
    director->pushMatrix(engine::MatrixStack::MODELVIEW);
    director->loadMatrix(engine::MatrixStack::MODELVIEW, transform);
    // Given in 0..255 to the 0..1 colour type: the GL clamps it to white.
    engine::DrawPrimitives::drawSolidRect({0.f, -5.f}, {180.f, 510.f}, engine::Color4F(255.f, 255.f, 255.f, 255.f));
    director->popMatrix(engine::MatrixStack::MODELVIEW);
}
