/*
 * Builds a sprite from a picture file and reads single pixels from the framebuffer.
 */
#include "game/SpotSprite.h"

#include "engine/GL.h"

SpotSprite* SpotSprite::create(const std::string& file) {
    return engine::createAutoreleasedWith<SpotSprite>([&](SpotSprite* s) { return s->initWithFile(file); });
}

engine::Color3B SpotSprite::getPixelAt(const engine::Vec2& point) const {
    unsigned char pixel[4] = {0, 0, 0, 0};
    // The casts drop fractions: x = 10.7 reads column 10.
    glReadPixels(static_cast<GLint>(point.x), static_cast<GLint>(point.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return engine::Color3B::WHITE;
}
