/*
 * Draws one textured rectangle whose four corners are kept ready in quad_. The factories and init
 * variants lead to the three-argument initWithTexture; later changes of frame, rect or flip go
 * through setTextureRect, which recomputes the content size, texture coordinates and vertices
 * together. Colour and opacity changes go through updateColor, which bakes them into the vertices.
 * draw therefore only fills a command from state that is already computed. Texture, sprite frame
 * and program state are retained while held and released in the destructor.
 */
#include "engine/Sprite.h"

#include "engine/GLProgram.h"
#include "engine/GLProgramCache.h"
#include "engine/GLProgramState.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <utility>

namespace engine {
Sprite* Sprite::create() { return createAutoreleasedWith<Sprite>([](Sprite* s) { return s->init(); }); }
Sprite* Sprite::create(const std::string& file) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithFile(file, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createAutoreleasedWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::Sprite() { anchorPoint_ = Vec2::ANCHOR_MIDDLE; }

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (spriteFrame_) spriteFrame_->release();
    if (programState_) programState_->release();
}

// A sprite without a texture is valid: draw skips it until a texture and a non-empty rect are set.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, rect, false);
}

// Unlike the overload with a rect, this one fails on null, since it needs the texture's size.
bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    anchorPoint_ = Vec2::ANCHOR_MIDDLE;
    flippedX_ = flippedY_ = false;
    offsetPosition_ = Vec2::ZERO;
    unflippedOffsetPositionFromCenter_ = Vec2::ZERO;
    quad_ = V3F_C4B_T2F_Quad{};
    quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = Color4B::WHITE;
    // Only fills in a default, so initialising again keeps a program chosen earlier.
    if (!programState_) {
        setGLProgram(GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR));
    }
    setTexture(texture);
    // Needed when the sprite is initialised again with the texture it already holds: setTexture
    // then returns early and would leave the old blend function in place.
    updateBlendFunc();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    // This first pass uses the trimmed rect as the content size; setSpriteFrame then applies the
    // frame's offset and original size.
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: no sprite frame named \"%s\"", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

// On a failed load the current picture stays. On success the held frame is dropped, because
// getSpriteFrame would otherwise go on returning it for the new texture.
bool Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    setTexture(texture);
    if (spriteFrame_) {
        spriteFrame_->release();
        spriteFrame_ = nullptr;
    }
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // The same texture again keeps a blend function or colour mode set on purpose.
    if (texture == texture_ && texture) return;
    // Retains the new texture before releasing the old one. The rect and texture coordinates are
    // not updated here, so a change to a texture of another size has to be followed by
    // setTextureRect, as the other setters do.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    updateBlendFunc();
}

// Blend function and colour mode change together: premultiplied texels need vertex colours that
// are multiplied by alpha as well. No texture counts as premultiplied.
void Sprite::updateBlendFunc() {
    const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    blend_ = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    opacityModifyRGB_ = premultiplied;
    updateColor();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Places a trimmed picture inside its untrimmed size. With an untrimmed size of 100x80, a rect of
// 60x40 and an offset of (5, -3), the picture starts at (5 + 20, -3 + 20) = (25, 17); flipped in x
// it starts at -5 + 20 = 15. The order matters: the rotation flag is read by setTextureCoords, and
// the content size and offset must be known before setVertexCoords.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rectRotated_ = rotated;
    Node::setContentSize(untrimmedSize);
    rect_ = rect;
    setTextureCoords(rect);
    Vec2 relativeOffset = unflippedOffsetPositionFromCenter_;
    if (flippedX_) relativeOffset.x = -relativeOffset.x;
    if (flippedY_) relativeOffset.y = -relativeOffset.y;
    offsetPosition_.x = relativeOffset.x + (contentSize_.width - rect_.size.width) / 2.f;
    offsetPosition_.y = relativeOffset.y + (contentSize_.height - rect_.size.height) / 2.f;
    setVertexCoords();
}

// rect_ has the size of the upright picture even when it is stored rotated, so width and height
// are not swapped here.
void Sprite::setVertexCoords() {
    const float x1 = offsetPosition_.x;
    const float y1 = offsetPosition_.y;
    const float x2 = x1 + rect_.size.width;
    const float y2 = y1 + rect_.size.height;
    quad_.bl.vertices = Vec3(x1, y1, 0.f);
    quad_.br.vertices = Vec3(x2, y1, 0.f);
    quad_.tl.vertices = Vec3(x1, y2, 0.f);
    quad_.tr.vertices = Vec3(x2, y2, 0.f);
}

// Turns a pixel rect into fractions of the texture. Without a texture, or with one of zero size,
// the old coordinates stay, so the rect has to be set again once there is one.
void Sprite::setTextureCoords(const Rect& rect) {
    if (!texture_) return;
    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    if (w <= 0.f || h <= 0.f) return;
    if (rectRotated_) {
        // Stored turned 90 degrees clockwise: the picture's width runs down the sheet.
        float left = rect.origin.x / w;
        // On a 100x100 sheet, a 30x50 picture at (10, 20) covers x 0.1 to 0.6 and y 0.2 to 0.5.
        // Its bottom-left corner samples (0.1, 0.2) and its top-left corner (0.6, 0.2), which
        // turns it upright.
        float right = (rect.origin.x + rect.size.height) / w;
        float top = rect.origin.y / h;
        float bottom = (rect.origin.y + rect.size.width) / h;
        // The picture's x axis runs along the sheet's y axis here, so a horizontal flip swaps top
        // and bottom, and a vertical one left and right.
        if (flippedX_) std::swap(top, bottom);
        if (flippedY_) std::swap(left, right);
        quad_.bl.texCoords = {left, top};
        quad_.br.texCoords = {left, bottom};
        quad_.tl.texCoords = {right, top};
        quad_.tr.texCoords = {right, bottom};
    } else {
        float left = rect.origin.x / w;
        float right = (rect.origin.x + rect.size.width) / w;
        float top = rect.origin.y / h;
        float bottom = (rect.origin.y + rect.size.height) / h;
        if (flippedX_) std::swap(left, right);
        if (flippedY_) std::swap(top, bottom);
        // Texture rows count downwards while vertex y counts upwards, so the lower vertices take
        // the larger y coordinate.
        quad_.bl.texCoords = {left, bottom};
        quad_.br.texCoords = {right, bottom};
        quad_.tl.texCoords = {left, top};
        quad_.tr.texCoords = {right, top};
    }
}

// Applying the frame already held is not skipped: its offset, texture and rect are read again.
// Null is ignored.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    if (frame != spriteFrame_) {
        frame->retain();
        if (spriteFrame_) spriteFrame_->release();
        spriteFrame_ = frame;
    }
    // The offset and texture are set first because setTextureRect uses both, for the vertices and
    // for the texture coordinates.
    unflippedOffsetPositionFromCenter_ = frame->getOffset();
    Texture2D* texture = frame->getTexture();
    if (texture != texture_) setTexture(texture);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame) {
        setSpriteFrame(frame);
    } else {
        log("Sprite: no sprite frame named \"%s\"", frameName.c_str());
    }
}

// Without a held frame, one is built from the current texture, rect, offset and content size. It
// is not stored, so each such call builds another.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (spriteFrame_) return spriteFrame_;
    if (!texture_) return nullptr;
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, unflippedOffsetPositionFromCenter_,
                                          contentSize_);
}

// Compares texture and rect rather than pointers, so two frame objects for the same region match;
// rotation and offset are not compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_ && frame->getRect() == rect_;
}

// Runs the layout again, because a flip mirrors the trim offset as well as the texture
// coordinates.
void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    setTextureRect(rect_, rectRotated_, contentSize_);
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    setTextureRect(rect_, rectRotated_, contentSize_);
}

// Lasts until a different texture is set, since updateBlendFunc then chooses the mode again.
void Sprite::setOpacityModifyRGB(bool modify) {
    if (opacityModifyRGB_ == modify) return;
    opacityModifyRGB_ = modify;
    updateColor();
}

// The new state is retained before the old one is released. Null is accepted and makes draw skip
// the sprite.
void Sprite::setGLProgramState(GLProgramState* state) {
    if (state == programState_) return;
    if (state) state->retain();
    if (programState_) programState_->release();
    programState_ = state;
}

void Sprite::setGLProgram(GLProgram* program) {
    if (!program) return;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgram(program));
}

GLProgram* Sprite::getGLProgram() const { return programState_ ? programState_->getGLProgram() : nullptr; }

void Sprite::setColor(const Color3B& color) {
    Node::setColor(color);
    updateColor();
}

void Sprite::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    updateColor();
}

// Colours passed down from a parent have to be baked into the vertices again, just like the
// sprite's own.
void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void Sprite::updateColor() {
    Color4B c(displayedColor_, displayedOpacity_);
    if (opacityModifyRGB_) {
        // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
        // plain division would give 100. The product is computed as int, so it does not overflow a
        // byte.
        c.r = static_cast<uint8_t>((c.r * c.a + 127) / 255);
        c.g = static_cast<uint8_t>((c.g * c.a + 127) / 255);
        c.b = static_cast<uint8_t>((c.b * c.a + 127) / 255);
    }
    quad_.bl.colors = quad_.br.colors = quad_.tl.colors = quad_.tr.colors = c;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!texture_ || !programState_ || rect_.size.width <= 0.f || rect_.size.height <= 0.f) return;
    // The command and the quad are members passed by address, so draw creates no command object of
    // its own.
    quadCommand_.init(globalZOrder_, texture_->getName(), programState_, blend_, &quad_, 1, transform, flags);
    renderer->addCommand(&quadCommand_);
}

} // namespace engine
