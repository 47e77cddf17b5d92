#include "ui/NineSliceSprite.h"

#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Director.h"

namespace zl {

namespace {

bool isZero(const engine::Rect& r) {
    return r.origin.x == 0 && r.origin.y == 0 && r.size.width == 0 && r.size.height == 0;
}

// A zero centre cannot be stretched to any size: it gets scale 0.
float stretch(float available, float centre) {
    return centre != 0.f ? available / centre : 0.f;
}

} // namespace

NineSliceSprite* NineSliceSprite::create() {
    auto* s = new NineSliceSprite();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

NineSliceSprite* NineSliceSprite::create(const std::string& file, const engine::Rect& rect,
                                         const engine::Rect& capInsets) {
    auto* batch = engine::SpriteBatchNode::create(file, 9);
    if (!batch) return nullptr;
    auto* s = create();
    if (!s || !s->updateWithBatchNode(batch, rect, capInsets)) return nullptr;
    return s;
}

NineSliceSprite* NineSliceSprite::createWithTexture(engine::Texture2D* texture, const engine::Rect& capInsets) {
    if (!texture) return nullptr;
    auto* batch = engine::SpriteBatchNode::createWithTexture(texture, 9);
    auto* s = create();
    if (!batch || !s || !s->updateWithBatchNode(batch, {}, capInsets)) return nullptr;
    return s;
}

NineSliceSprite::~NineSliceSprite() {
    for (auto*& p : pieces_)
        if (p) p->release();
    if (batch_) batch_->release();
}

bool NineSliceSprite::updateWithBatchNode(engine::SpriteBatchNode* batch, const engine::Rect& rectIn,
                                          const engine::Rect& insetsIn) {
    const uint8_t opacity = getOpacity();
    const engine::Color3B color = getColor();
    removeAllChildrenWithCleanup(true);
    for (auto*& p : pieces_) {
        if (p) p->release();
        p = nullptr;
    }
    if (batch != batch_) {
        batch->retain();
        if (batch_) batch_->release();
        batch_ = batch;
    }
    batch_->removeAllChildrenWithCleanup(true);

    engine::Texture2D* texture = batch_->getTexture();
    engine::Rect rect = rectIn;
    if (isZero(rect)) rect = {0, 0, texture->getContentSize().width, texture->getContentSize().height};
    spriteRect_ = rect;
    originalSize_ = preferredSize_ = rect.size;
    const float w = rect.size.width, h = rect.size.height;
    capInsets_ = insetsIn;
    engine::Rect insets = isZero(insetsIn) ? engine::Rect(w / 3, h / 3, w / 3, h / 3) : insetsIn;
    const float l = insets.origin.x, t = insets.origin.y, cw = insets.size.width, ch = insets.size.height;
    const float cols[3] = {l, cw, w - (l + cw)}, rows[3] = {t, ch, h - (t + ch)};
    const float xs[3] = {0, l, l + cw}, ys[3] = {0, t, t + ch};
    // Rows run from the top of the picture, matching the piece order.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const engine::Rect cell(rect.origin.x + xs[col], rect.origin.y + ys[row], cols[col], rows[row]);
            auto* sprite = engine::Sprite::createWithTexture(texture, cell);
            sprite->retain();
            pieces_[static_cast<std::size_t>(row * 3 + col)] = sprite;
        }
    const struct {
        Piece piece;
        int z, tag;
    } order[9] = {{Centre, 0, 0},   {Top, 1, 1},      {Left, 1, 2},        {Right, 1, 3},      {Bottom, 1, 4},
                  {TopRight, 2, 5}, {TopLeft, 2, 6}, {BottomRight, 2, 7}, {BottomLeft, 2, 8}};
    for (const auto& o : order) batch_->addChild(pieces_[o.piece], o.z, o.tag);

    engine::Node::setContentSize(originalSize_);
    addChild(batch_);
    if (built_) {
        setOpacity(opacity);
        setColor(color);
    }
    built_ = true;
    setAnchorPoint({0.5f, 0.5f});
    positionsDirty_ = true;
    return true;
}

void NineSliceSprite::updatePositions() {
    for (Piece p : {TopLeft, TopRight, BottomLeft, BottomRight, Centre})
        if (!pieces_[p]) return;
    const engine::Size size = getContentSize();
    const engine::Size tl = pieces_[TopLeft]->getContentSize(), tr = pieces_[TopRight]->getContentSize();
    const engine::Size br = pieces_[BottomRight]->getContentSize(), bl = pieces_[BottomLeft]->getContentSize();
    const engine::Size c = pieces_[Centre]->getContentSize();
    const float sx = stretch(size.width - tl.width - tr.width, c.width);
    const float sy = stretch(size.height - tl.height - br.height, c.height);
    for (auto* p : pieces_) p->setAnchorPoint({0, 0});
    const float L = bl.width, B = bl.height, RW = c.width * sx, RH = c.height * sy;
    pieces_[BottomLeft]->setPosition({0, 0});
    pieces_[BottomRight]->setPosition({L + RW, 0});
    pieces_[TopLeft]->setPosition({0, B + RH});
    pieces_[TopRight]->setPosition({L + RW, B + RH});
    pieces_[Left]->setPosition({0, B});
    pieces_[Left]->setScaleY(sy);
    pieces_[Right]->setPosition({L + RW, B});
    pieces_[Right]->setScaleY(sy);
    pieces_[Bottom]->setPosition({L, 0});
    pieces_[Bottom]->setScaleX(sx);
    pieces_[Top]->setPosition({L, B + RH});
    pieces_[Top]->setScaleX(sx);
    pieces_[Centre]->setPosition({L, B});
    pieces_[Centre]->setScale(sx, sy);
}

void NineSliceSprite::setPreferredSize(const engine::Size& size) {
    setContentSize(size);
    preferredSize_ = size;
}

void NineSliceSprite::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    positionsDirty_ = true;
}

void NineSliceSprite::setCapInsets(const engine::Rect& capInsets) {
    if (!batch_) return;
    const engine::Size size = getContentSize();
    updateWithBatchNode(batch_, spriteRect_, capInsets);
    setContentSize(size);
}

void NineSliceSprite::updateCapInset() {
    engine::Rect insets;
    if (left_ != 0 || top_ != 0 || right_ != 0 || bottom_ != 0)
        insets = {left_, top_, spriteRect_.size.width - left_ - right_, spriteRect_.size.height - top_ - bottom_};
    setCapInsets(insets);
}

void NineSliceSprite::setColor(const engine::Color3B& color) {
    if (!batch_) return;
    engine::Node::setColor(color);
    for (engine::Node* child : batch_->getChildren()) child->setColor(color);
}

void NineSliceSprite::setOpacity(uint8_t opacity) {
    if (!batch_) return;
    engine::Node::setOpacity(opacity);
    for (engine::Node* child : batch_->getChildren()) child->setOpacity(opacity);
}

void NineSliceSprite::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (positionsDirty_) {
        updatePositions();
        positionsDirty_ = false;
    }
    engine::Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace zl
