/*
 * Cuts an image into a grid of three by three sprites inside one batch and lays them out to fill
 * the node's content size. The create and init forms that take an image all end in
 * updateWithBatchNode, which replaces the batch and the pieces. Size changes only mark the layout
 * dirty, and the next visit() recomputes it before drawing. Changing the cut rebuilds the pieces,
 * while colour and opacity are passed straight to the batch's children.
 */
#include "ui/NineSliceSprite.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

namespace zl {

namespace {

constexpr size_t kPieces = 9;

// The comparison is exact, because an all-zero rectangle is a marker here: as a region it means
// the whole texture, as insets it means a cut in thirds.
bool isZero(const engine::Rect& r) {
    return r.origin.x == 0 && r.origin.y == 0 && r.size.width == 0 && r.size.height == 0;
}

// A zero centre cannot be stretched to any size: it gets scale 0.
float stretch(float available, float centre) { return centre != 0.f ? available / centre : 0.f; }

// Shared by the factories: runs the given init on a new object, deletes it and answers null on
// failure, and otherwise hands it to the autorelease pool.
template <typename Init>
NineSliceSprite* made(Init&& init) {
    auto* s = new NineSliceSprite();
    if (!std::forward<Init>(init)(s)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

} // namespace

NineSliceSprite* NineSliceSprite::create() {
    return made([](NineSliceSprite* s) { return s->init(); });
}
NineSliceSprite* NineSliceSprite::create(const std::string& file, const engine::Rect& rect,
                                         const engine::Rect& capInsets) {
    return made([&](NineSliceSprite* s) { return s->initWithFile(file, rect, capInsets); });
}
NineSliceSprite* NineSliceSprite::create(const std::string& file, const engine::Rect& rect) {
    return made([&](NineSliceSprite* s) { return s->initWithFile(file, rect); });
}
// The argument order picks the meaning of the single rectangle. Placed first it is the cut and the
// whole texture is used; placed after the file it is the region and the cut is in thirds.
NineSliceSprite* NineSliceSprite::create(const engine::Rect& capInsets, const std::string& file) {
    return made([&](NineSliceSprite* s) { return s->initWithFile(capInsets, file); });
}
NineSliceSprite* NineSliceSprite::create(const std::string& file) {
    return made([&](NineSliceSprite* s) { return s->initWithFile(file); });
}
NineSliceSprite* NineSliceSprite::createWithSpriteFrame(engine::SpriteFrame* frame, const engine::Rect& capInsets) {
    return made([&](NineSliceSprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}
NineSliceSprite* NineSliceSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    return made([&](NineSliceSprite* s) { return s->initWithSpriteFrame(frame); });
}
NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name, const engine::Rect& capInsets) {
    return made([&](NineSliceSprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}
NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& name) {
    NineSliceSprite* s = made([&](NineSliceSprite* made) { return made->initWithSpriteFrameName(name); });
    if (!s) engine::log("Could not allocate NineSliceSprite() for the sprite frame %s", name.c_str());
    return s;
}
NineSliceSprite* NineSliceSprite::createWithTexture(engine::Texture2D* texture) {
    return made([&](NineSliceSprite* s) { return s->initWithTexture(texture); });
}
NineSliceSprite* NineSliceSprite::createWithTexture(engine::Texture2D* texture, const engine::Rect& capInsets) {
    return made([&](NineSliceSprite* s) { return s->initWithTexture(texture, capInsets); });
}

// Gives back the references taken in updateWithBatchNode; a sprite that never had an image holds
// none.
NineSliceSprite::~NineSliceSprite() {
    for (auto*& p : pieces_)
        if (p) p->release();
    if (batch_) batch_->release();
}

// Succeeds without an image. Until setTexture or setSpriteFrame supplies a batch, the setters for
// cut, colour and opacity return without effect.
bool NineSliceSprite::init() { return initWithBatchNode(nullptr, {}, false, {}); }

// A null batch counts as success, which init() relies on. The forms that load an image therefore
// test their batch before coming here.
bool NineSliceSprite::initWithBatchNode(engine::SpriteBatchNode* batch, const engine::Rect& rect, bool rotated,
                                        const engine::Rect& capInsets) {
    if (!engine::Node::init()) return false;
    bool ok = true;
    if (batch) {
        ok = updateWithBatchNode(batch, rect, rotated, capInsets);
        setAnchorPoint({0.5f, 0.5f});
    }
    positionsDirty_ = true;
    return ok;
}

bool NineSliceSprite::initWithBatchNode(engine::SpriteBatchNode* batch, const engine::Rect& rect,
                                        const engine::Rect& capInsets) {
    return initWithBatchNode(batch, rect, false, capInsets);
}

bool NineSliceSprite::initWithFile(const std::string& file, const engine::Rect& rect, const engine::Rect& capInsets) {
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(file, kPieces);
    return batch && initWithBatchNode(batch, rect, capInsets);
}
bool NineSliceSprite::initWithFile(const std::string& file, const engine::Rect& rect) {
    return initWithFile(file, rect, {});
}
bool NineSliceSprite::initWithFile(const engine::Rect& capInsets, const std::string& file) {
    return initWithFile(file, {}, capInsets);
}
bool NineSliceSprite::initWithFile(const std::string& file) { return initWithFile(file, {}, {}); }

bool NineSliceSprite::initWithSpriteFrame(engine::SpriteFrame* frame, const engine::Rect& capInsets) {
    if (!frame || !frame->getTexture()) return false;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(frame->getTexture(), kPieces);
    return batch && initWithBatchNode(batch, frame->getRect(), frame->isRotated(), capInsets);
}
bool NineSliceSprite::initWithSpriteFrame(engine::SpriteFrame* frame) { return initWithSpriteFrame(frame, {}); }

// A null frame from the cache is caught by the check in initWithSpriteFrame.
bool NineSliceSprite::initWithSpriteFrameName(const std::string& name, const engine::Rect& capInsets) {
    return initWithSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}
bool NineSliceSprite::initWithSpriteFrameName(const std::string& name) { return initWithSpriteFrameName(name, {}); }

bool NineSliceSprite::initWithTexture(engine::Texture2D* texture) { return initWithTexture(texture, {}); }
bool NineSliceSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& capInsets) {
    if (!texture) return false;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(texture, kPieces);
    return batch && initWithBatchNode(batch, {}, capInsets);
}

// Answers null while there is no image. The new sprite starts at the image's own size, not at the
// current size of this one.
NineSliceSprite* NineSliceSprite::resizableSpriteWithCapInsets(const engine::Rect& capInsets) const {
    if (!batch_) return nullptr;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(batch_->getTexture(), kPieces);
    return made([&](NineSliceSprite* s) { return s->initWithBatchNode(batch, spriteRect_, rotated_, capInsets); });
}

// Passes on the insets as they were requested, so a zero rectangle becomes thirds of the new
// texture. The content size changes to that of the texture.
bool NineSliceSprite::setTexture(engine::Texture2D* texture) {
    if (!texture) return false;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(texture, kPieces);
    return batch && updateWithBatchNode(batch, {}, false, capInsets_);
}

bool NineSliceSprite::setSpriteFrame(engine::SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::createWithTexture(frame->getTexture(), kPieces);
    if (!batch || !updateWithBatchNode(batch, frame->getRect(), frame->isRotated(), {})) return false;
    // Cleared only after the rebuild has succeeded, so a failed call leaves both the old image and
    // the old insets in place.
    left_ = top_ = right_ = bottom_ = 0.f;
    return true;
}

// Replaces the image, the cut and all nine pieces. It can fail only at the first check, before
// anything is changed. Content size and preferred size both go back to the region's size, so a
// caller that wants to keep another size must set it again, as setCapInsets does. Pointers
// obtained earlier from piece() must not be used afterwards.
bool NineSliceSprite::updateWithBatchNode(engine::SpriteBatchNode* batch, const engine::Rect& rectIn, bool rotated,
                                          const engine::Rect& insetsIn) {
    if (!batch || !batch->getTexture()) return false;
    // Read now and applied to the new pieces at the end, which would otherwise keep the values a
    // new sprite starts with.
    const uint8_t opacity = getOpacity();
    const engine::Color3B color = getColor();
    batch->retain();  // it may be our own batch, a child about to be removed
    removeAllChildrenWithCleanup(true);
    for (auto*& p : pieces_) {
        if (p) p->release();
        p = nullptr;
    }
    // Drops the reference from the previous build. When the same batch is passed in again, the
    // retain above keeps it alive through this.
    if (batch_) batch_->release();
    batch_ = batch;
    // A reused batch still holds the old pieces; without this the new nine would be added to them.
    batch_->removeAllChildrenWithCleanup(true);

    engine::Texture2D* texture = batch_->getTexture();
    engine::Rect rect = rectIn;
    if (isZero(rect)) rect = {0, 0, texture->getContentSize().width, texture->getContentSize().height};
    spriteRect_ = rect;
    rotated_ = rotated;
    originalSize_ = preferredSize_ = rect.size;
    const float w = rect.size.width, h = rect.size.height;
    // Keeps the request rather than the computed thirds. A zero rectangle thus stays zero, and a
    // later rebuild for another image size works out its own thirds.
    capInsets_ = insetsIn;
    const engine::Rect insets = isZero(insetsIn) ? engine::Rect(w / 3, h / 3, w / 3, h / 3) : insetsIn;
    const float l = insets.origin.x, t = insets.origin.y, cw = insets.size.width, ch = insets.size.height;
    // Widths and starts of the columns and rows. For w = 90, l = 20 and cw = 50 the columns are
    // 20, 50 and 20 wide and start at 0, 20 and 70.
    const float cols[3] = {l, cw, w - (l + cw)}, rows[3] = {t, ch, h - (t + ch)};
    const float xs[3] = {0, l, l + cw}, ys[3] = {0, t, t + ch};
    // Rows run from the top of the picture, matching the piece order. A
    // rotated frame lies turned a quarter clockwise in its texture: the
    // picture's x runs down the sheet and its top edge is the region's right
    // side, so each cell is found there and drawn turned back.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Take a rotated 60 by 30 picture at (100, 50), cut in thirds. It covers 30 by 60 on
            // the sheet, and its top left cell is found at x = 100 + 30 - 0 - 10 = 120, y = 50,
            // with the upright size 20 by 10. Unrotated, the same cell would be at (100, 50).
            const engine::Rect cell =
                rotated ? engine::Rect(rect.origin.x + h - ys[row] - rows[row], rect.origin.y + xs[col], cols[col],
                                       rows[row])
                        : engine::Rect(rect.origin.x + xs[col], rect.origin.y + ys[row], cols[col], rows[row]);
            auto* sprite = engine::Sprite::createWithTexture(texture, cell, rotated);
            // pieces_ holds a reference of its own, given back by the next build or the
            // destructor.
            sprite->retain();
            pieces_[static_cast<size_t>(row * 3 + col)] = sprite;
        }
    // Edges are drawn above the centre and corners above the edges. The tags follow this list, not
    // the enum: Left is Piece 3 but has tag 2, so look pieces up through pieces_ rather than by
    // tag.
    const struct {
        Piece piece;
        int z, tag;
    } order[9] = {{Centre, 0, 0},   {Top, 1, 1},      {Left, 1, 2},        {Right, 1, 3},      {Bottom, 1, 4},
                  {TopRight, 2, 5}, {TopLeft, 2, 6}, {BottomRight, 2, 7}, {BottomLeft, 2, 8}};
    for (const auto& o : order) batch_->addChild(pieces_[o.piece], o.z, o.tag);

    // Also marks the layout dirty, so the new pieces are placed at the next visit.
    setContentSize(originalSize_);
    addChild(batch_);
    // Must come after the pieces are in the batch, because both setters walk its children. The
    // first build skips this and leaves the pieces as they were created.
    if (built_) {
        setOpacity(opacity);
        setColor(color);
    }
    built_ = true;
    return true;
}

// Corners keep their size and the centre fills the rest. With a content size of 100 by 60, corners
// of 10 by 10 and a centre of 10 by 10, sx is 80 / 10 = 8 and sy is 40 / 10 = 4. The right column
// then starts at x = 90 and the top row at y = 50.
void NineSliceSprite::updatePositions() {
    for (Piece p : {TopLeft, TopRight, BottomLeft, BottomRight, Centre})
        if (!pieces_[p]) return;
    const engine::Size size = getContentSize();
    const engine::Size tl = pieces_[TopLeft]->getContentSize(), tr = pieces_[TopRight]->getContentSize();
    const engine::Size br = pieces_[BottomRight]->getContentSize(), bl = pieces_[BottomLeft]->getContentSize();
    const engine::Size c = pieces_[Centre]->getContentSize();
    const float sx = stretch(size.width - tl.width - tr.width, c.width);
    const float sy = stretch(size.height - tl.height - br.height, c.height);
    // With the anchor in the lower left corner, each position below is that corner of the piece,
    // and scaling grows it right and up.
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

// Several size changes between two visits cost a single layout.
void NineSliceSprite::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    positionsDirty_ = true;
}

void NineSliceSprite::setCapInsets(const engine::Rect& capInsets) {
    if (!batch_) return;
    // Saved because the rebuild resets the content size to that of the region.
    const engine::Size size = getContentSize();
    updateWithBatchNode(batch_, spriteRect_, rotated_, capInsets);
    setContentSize(size);
}

// Each of the four inset setters rebuilds the pieces at once, using the current values of the
// other three.
void NineSliceSprite::setInsetLeft(float v) {
    left_ = v;
    updateCapInset();
}
void NineSliceSprite::setInsetTop(float v) {
    top_ = v;
    updateCapInset();
}
void NineSliceSprite::setInsetRight(float v) {
    right_ = v;
    updateCapInset();
}
void NineSliceSprite::setInsetBottom(float v) {
    bottom_ = v;
    updateCapInset();
}

// The rectangle is upright for rotated frames too: the cut is turned with the
// cells when the pieces are made.
void NineSliceSprite::updateCapInset() {
    // For a 90 by 60 image with left and right 20, top and bottom 10, this gives {20, 10, 50, 40}.
    // With all four at 0 the rectangle stays zero and the image is cut in thirds.
    engine::Rect insets;
    if (left_ != 0 || top_ != 0 || right_ != 0 || bottom_ != 0)
        insets = {left_, top_, originalSize_.width - left_ - right_, originalSize_.height - top_ - bottom_};
    setCapInsets(insets);
}

void NineSliceSprite::setColor(const engine::Color3B& color) {
    if (!batch_) return;
    // The node's setter comes back through updateDisplayedColor; without the flag that would call
    // setColor again and recurse.
    settingOwn_ = true;
    engine::Node::setColor(color);
    settingOwn_ = false;
    for (engine::Node* child : batch_->getChildren()) child->setColor(color);
}

void NineSliceSprite::setOpacity(uint8_t opacity) {
    if (!batch_) return;
    settingOwn_ = true;
    engine::Node::setOpacity(opacity);
    settingOwn_ = false;
    for (engine::Node* child : batch_->getChildren()) child->setOpacity(opacity);
}

void NineSliceSprite::setOpacityModifyRGB(bool modify) {
    if (!batch_) return;
    opacityModifyRGB_ = modify;
    // The switch belongs to Sprite, not Node, hence the cast; children of another type are passed
    // over.
    for (engine::Node* child : batch_->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprite->setOpacityModifyRGB(modify);
}

// A cascading parent's value becomes the sprite's own, so it reaches every
// piece. The node's own setters update the displayed value too; that update
// must not take the parent's value back over the one just set.
void NineSliceSprite::updateDisplayedColor(const engine::Color3B& parentColor) {
    engine::Node::updateDisplayedColor(parentColor);
    if (!settingOwn_) setColor(parentColor);
}

void NineSliceSprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    engine::Node::updateDisplayedOpacity(parentOpacity);
    if (!settingOwn_) setOpacity(parentOpacity);
}

void NineSliceSprite::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    // The layout has to be done before the base class draws the children, or this frame would show
    // the old positions.
    if (positionsDirty_) {
        updatePositions();
        positionsDirty_ = false;
    }
    engine::Node::visit(renderer, parentTransform, parentFlags);
}

} // namespace zl
