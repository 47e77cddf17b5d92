/*
 * Draws a texture region as up to nine quads so that it can be resized without distorting its
 * corners. Any change of size or insets runs rebuild, which recomputes positions and texture
 * coordinates and then colours the quads; colour and opacity changes run only the colouring step.
 * Drawing hands the finished quads to the renderer in a single command, so the geometry is not
 * recomputed per frame.
 */
#include "engine/Scale9Sprite.h"

#include "engine/GLProgramCache.h"
#include "engine/GLProgramState.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect, capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    if (!s->initWithTexture(texture, rect, capInsets)) {
        // A plain delete fits because the object was never autoreleased. A failed init leaves
        // texture_ null, so the destructor releases nothing.
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture || !Node::init()) return false;
    texture->retain();
    texture_ = texture;
    // A rectangle without positive width and height selects the whole texture.
    rect_ = rect.size.width > 0.f && rect.size.height > 0.f ? rect : Rect(Vec2::ZERO, texture->getContentSize());
    capInsets_ = capInsets;
    blend_ = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    programState_ = GLProgramState::getOrCreateWithGLProgram(
        GLProgramCache::getInstance()->getGLProgram(GLProgramCache::SHADER_POSITION_TEXTURE_COLOR));
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The base version is called because the override would run rebuild an extra time.
    Node::setContentSize(rect_.size);
    rebuild();
    return true;
}

Scale9Sprite::~Scale9Sprite() {
    if (texture_) texture_->release();
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    capInsets_ = insets;
    rebuild();
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    rebuild();
}

void Scale9Sprite::setColor(const Color3B& color) {
    // The base goes first, as updateColor reads the displayed colour it leaves behind. The other
    // three colour and opacity setters keep the same order.
    Node::setColor(color);
    updateColor();
}

void Scale9Sprite::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    updateColor();
}

void Scale9Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

void Scale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void Scale9Sprite::updateColor() {
    Color4B c(displayedColor_, displayedOpacity_);
    // Premultiplied blending expects colour already scaled by alpha. Adding 127 rounds to nearest:
    // red 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    if (blend_.src == BlendFunc::ALPHA_PREMULTIPLIED.src) {
        c.r = static_cast<uint8_t>((c.r * c.a + 127) / 255);
        c.g = static_cast<uint8_t>((c.g * c.a + 127) / 255);
        c.b = static_cast<uint8_t>((c.b * c.a + 127) / 255);
    }
    // Colours all nine quads, including those beyond quadCount_ that are not drawn.
    for (auto& q : quads_) q.bl.colors = q.br.colors = q.tl.colors = q.tr.colors = c;
}

void Scale9Sprite::rebuild() {
    if (!texture_) return;
    const float w = rect_.size.width, h = rect_.size.height;
    Rect centre = capInsets_;
    // Only an empty rectangle at the origin means the middle third: a 90 x 60 picture gets the
    // centre (30, 20, 30, 20). An empty one placed elsewhere is kept as a cut line.
    if (centre.size.width <= 0.f && centre.size.height <= 0.f && centre.origin == Vec2::ZERO) {
        centre = Rect(w / 3.f, h / 3.f, w / 3.f, h / 3.f);
    }
    // The clamps keep the insets inside the picture and left + right within w, so columns never
    // overlap. With w = 90 and a centre from 30 to 70, left is 30 and right is 20.
    const float left = std::clamp(centre.origin.x, 0.f, w);
    const float top = std::clamp(centre.origin.y, 0.f, h);
    const float right = std::clamp(w - centre.getMaxX(), 0.f, w - left);
    const float bottom = std::clamp(h - centre.getMaxY(), 0.f, h - top);
    // Texture columns and rows (pixels from the picture's top-left).
    const float tx[4] = {0.f, left, w - right, w};
    const float ty[4] = {0.f, top, h - bottom, h};
    // Screen columns (from the left) and rows (from the top), caps shrunk to fit.
    const Size size = contentSize_;
    // With caps of 30 and 20 and a width of 25, sx is 0.5 and the columns become 0, 15, 15, 25:
    // the centre vanishes and the caps meet.
    const float sx = left + right > size.width && left + right > 0.f ? size.width / (left + right) : 1.f;
    const float sy = top + bottom > size.height && top + bottom > 0.f ? size.height / (top + bottom) : 1.f;
    const float px[4] = {0.f, left * sx, size.width - right * sx, size.width};
    const float py[4] = {0.f, top * sy, size.height - bottom * sy, size.height};
    const float texW = static_cast<float>(texture_->getPixelsWide());
    const float texH = static_cast<float>(texture_->getPixelsHigh());
    quadCount_ = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells without area on screen or in the texture are skipped, and the rest are packed
            // at the front of quads_, where draw expects them.
            if (px[col + 1] - px[col] <= 0.f || py[row + 1] - py[row] <= 0.f) continue;
            if (tx[col + 1] - tx[col] <= 0.f || ty[row + 1] - ty[row] <= 0.f) continue;
            V3F_C4B_T2F_Quad& q = quads_[quadCount_++];
            const float x0 = px[col], x1 = px[col + 1];
            // Rows are counted from the top while node coordinates grow upwards, hence the flip.
            const float yTop = size.height - py[row], yBottom = size.height - py[row + 1];
            q.tl.vertices = Vec3(x0, yTop, 0);
            q.tr.vertices = Vec3(x1, yTop, 0);
            q.bl.vertices = Vec3(x0, yBottom, 0);
            q.br.vertices = Vec3(x1, yBottom, 0);
            // Offsets are relative to rect_, so its origin is added before dividing by the full
            // texture size.
            const float u0 = (rect_.origin.x + tx[col]) / texW, u1 = (rect_.origin.x + tx[col + 1]) / texW;
            const float v0 = (rect_.origin.y + ty[row]) / texH, v1 = (rect_.origin.y + ty[row + 1]) / texH;
            q.tl.texCoords = {u0, v0};
            q.tr.texCoords = {u1, v0};
            q.bl.texCoords = {u0, v1};
            q.br.texCoords = {u1, v1};
        }
    }
    updateColor();
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!texture_ || !programState_ || quadCount_ == 0) return;
    // The renderer receives the address of command_, which is a member so that it outlives this
    // call.
    command_.init(globalZOrder_, texture_->getName(), programState_, blend_, quads_, static_cast<size_t>(quadCount_),
                  transform, flags);
    renderer->addCommand(&command_);
}

} // namespace engine
