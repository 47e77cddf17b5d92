#include "ui/SpriteWithBlend.h"

#include "engine/GLProgramState.h"
#include "engine/Texture2D.h"

namespace zl {
namespace {

template <class F>
SpriteWithBlend* make(F&& initialise) {
    auto* sprite = new SpriteWithBlend();
    if (!initialise(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

} // namespace

SpriteWithBlend* SpriteWithBlend::create() {
    return make([](SpriteWithBlend* s) { return s->init(); });
}
SpriteWithBlend* SpriteWithBlend::create(const std::string& file) {
    return make([&](SpriteWithBlend* s) { return s->initWithFile(file); });
}
SpriteWithBlend* SpriteWithBlend::create(const std::string& file, const engine::Rect& rect) {
    return make([&](SpriteWithBlend* s) { return s->initWithFile(file, rect); });
}
SpriteWithBlend* SpriteWithBlend::createWithTexture(engine::Texture2D* texture) {
    return make([&](SpriteWithBlend* s) { return s->initWithTexture(texture); });
}
SpriteWithBlend* SpriteWithBlend::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                                    bool rotated) {
    return make([&](SpriteWithBlend* s) { return s->initWithTexture(texture, rect, rotated); });
}
SpriteWithBlend* SpriteWithBlend::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return make([&](SpriteWithBlend* s) { return s->initWithSpriteFrame(frame); });
}
SpriteWithBlend* SpriteWithBlend::createWithSpriteFrameName(const std::string& name) {
    return make([&](SpriteWithBlend* s) { return s->initWithSpriteFrameName(name); });
}

void SpriteWithBlend::setBlendMode(const BlendMode& mode) {
    if (texture_) texture_->setAntiAliasTexParameters();
    mode_ = mode;
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    if (engine::GLProgramState* state = mode_.getGLProgramState()) setGLProgramState(state);
}

} // namespace zl
