/*
 * Creates sprites from files, textures or sprite frames and lets a blend mode replace the way they
 * are drawn. Each factory passes one of the base class's init functions to createAutoreleasedWith
 * as a lambda, so the overloads differ only in the init they choose. setBlendMode can be called
 * later and again, since it overwrites the stored mode and applies the new one at once.
 */
#include "ui/SpriteWithBlend.h"

#include "engine/GLProgramState.h"
#include "engine/Texture2D.h"

namespace zl {

SpriteWithBlend* SpriteWithBlend::create() {
    return engine::createAutoreleasedWith<SpriteWithBlend>([](SpriteWithBlend* s) { return s->init(); });
}
SpriteWithBlend* SpriteWithBlend::create(const std::string& file) {
    return engine::createAutoreleasedWith<SpriteWithBlend>([&](SpriteWithBlend* s) { return s->initWithFile(file); });
}
SpriteWithBlend* SpriteWithBlend::create(const std::string& file, const engine::Rect& rect) {
    return engine::createAutoreleasedWith<SpriteWithBlend>(
        [&](SpriteWithBlend* s) { return s->initWithFile(file, rect); });
}
SpriteWithBlend* SpriteWithBlend::createWithTexture(engine::Texture2D* texture) {
    return engine::createAutoreleasedWith<SpriteWithBlend>(
        [&](SpriteWithBlend* s) { return s->initWithTexture(texture); });
}
SpriteWithBlend* SpriteWithBlend::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                                    bool rotated) {
    return engine::createAutoreleasedWith<SpriteWithBlend>(
        [&](SpriteWithBlend* s) { return s->initWithTexture(texture, rect, rotated); });
}
SpriteWithBlend* SpriteWithBlend::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return engine::createAutoreleasedWith<SpriteWithBlend>(
        [&](SpriteWithBlend* s) { return s->initWithSpriteFrame(frame); });
}
SpriteWithBlend* SpriteWithBlend::createWithSpriteFrameName(const std::string& name) {
    return engine::createAutoreleasedWith<SpriteWithBlend>(
        [&](SpriteWithBlend* s) { return s->initWithSpriteFrameName(name); });
}

void SpriteWithBlend::setBlendMode(const BlendMode& mode) {
    // A sprite made by the plain create() may have no texture yet; the filter setting is then
    // skipped and the rest of the mode still applies.
    if (texture_) texture_->setAntiAliasTexParameters();
    mode_ = mode;
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    // The state is read from mode_, the sprite's own copy, because the argument may be a
    // temporary. A mode that returns null leaves the current program in place.
    if (engine::GLProgramState* state = mode_.getGLProgramState()) setGLProgramState(state);
}

} // namespace zl
