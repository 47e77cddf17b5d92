/*
 * Describes a picture inside a texture and builds it in one of two ways. A frame made from a
 * texture holds it from the start, while one made from a file name keeps only the name until
 * getTexture first needs the picture. Both ways store the same rectangle, rotation, offset and
 * original size.
 */
#include "engine/SpriteFrame.h"

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed picture: no offset, and the original size equals the rectangle's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTextureFilename(textureFile, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    if (!texture) return false;
    setTexture(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

// Only an empty name fails. The file is not opened here, so a missing picture shows up later as a
// null from getTexture.
bool SpriteFrame::initWithTextureFilename(const std::string& file, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
    if (file.empty()) return false;
    textureFile_ = file;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

// A successful load is kept in texture_. After a failed one texture_ stays null, so the next call
// asks the texture cache again.
Texture2D* SpriteFrame::getTexture() {
    if (!texture_ && !textureFile_.empty()) setTexture(TextureCache::getInstance()->addImage(textureFile_));
    return texture_;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

} // namespace engine
