/*
 * Lets a sticker be dragged off the shelf and dropped on the egg. The shelf sprite itself stays in
 * its cell: a copy on the layer follows the finger, then either flies to the egg, where
 * addChildToEgg puts an AdvSprite in its place, or flies back to the shelf. Both ways run through
 * hideSprite, which removes the copy and refreshes the cell. File-wide variables let one sprite
 * and one touch be active at a time, and actionFinished frees them.
 */
#include "game/FreePlaySprite.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/TableView.h"
#include "engine/Touch.h"
#include "game/AdvSprite.h"
#include "game/Egg.h"
#include "game/FreePlayEggMask.h"
#include "game/FreePlayObject.h"
#include "platform/FlurryAnalytics.h"
#include "ui/CallFunc.h"
#include "ui/MMenu.h"

Egg* FreePlaySprite::myEgg = nullptr;
int FreePlaySprite::currentId = -1;
// These three act as one lock across the shelf sprites: onTouchBegan refuses a touch while any is
// set. The pointers own nothing, so the destructor and onExit must clear them when their sprite
// goes.
FreePlaySprite* lastSprite = nullptr;
engine::Touch* lastTouch = nullptr;
bool g_RunningAction = false;

namespace {

constexpr const char* kCopyName = "FreePlaySprite.copy";

// Where stickers fly back to: 200 points left of the middle of the right edge.
engine::Vec2 shelfPoint() {
    // With a visible area of 1024 by 768 at the origin, this gives (824, 384).
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {origin.x + size.width - 200.f, origin.y + size.height / 2.f};
}

// The z-order of a placed sticker of a kind; -1 for a kind the egg has no place for.
int zOrderOfKind(int kind) {
    switch (kind) {
    case 5001: return 13;
    case 5002: return 12;
    case 5003: return 11;
    case 5004: return 10;
    default: return -1;
    }
}

} // namespace

FreePlaySprite* FreePlaySprite::create(FreePlayObject* sticker, engine::Layer* layer, FreePlayEggMask* eggMask,
                                       int cellIndex, engine::TableView* shelf, zl::MMenu* arrowMenu) {
    if (!sticker) return nullptr;
    auto* sprite = new FreePlaySprite();
    if (!sprite->initWithFile(sticker->path)) {
        // The sprite is not yet autoreleased, so a failed load must free it here.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    sprite->sticker.reset(sticker);
    sprite->layer = layer;
    sprite->eggMask = eggMask;
    sprite->cellIndex = cellIndex;
    sprite->shelf = shelf;
    sprite->arrowMenu = arrowMenu;
    return sprite;
}

FreePlaySprite::~FreePlaySprite() {
    if (listener_) listener_->release();
    if (lastSprite == this) lastSprite = nullptr;
}

// Adds the positions of up to three ancestors to approximate the place on screen; their scale and
// anchors are not counted. A sum of (300, 200) gives a box from (255, 160) to (355, 260), with its
// middle at (305, 210).
void FreePlaySprite::setBoundingBox() {
    engine::Vec2 at = getPosition();
    engine::Node* node = getParent();
    for (int level = 0; level < 3 && node; ++level, node = node->getParent()) at += node->getPosition();
    touchBox = engine::Rect(at.x - 45.f, at.y - 40.f, 100.f, 100.f);
}

engine::Sprite* FreePlaySprite::copyOnLayer() const {
    if (!layer || !sticker) return nullptr;
    for (engine::Node* child : layer->getChildren())
        if (child->getTag() == sticker->index && child->getName() == kCopyName) return static_cast<engine::Sprite*>(child);
    return nullptr;
}

engine::Sprite* FreePlaySprite::makeCopy(const engine::Vec2& at) {
    engine::Sprite* copy = engine::Sprite::create(sticker->path);
    if (!copy) return nullptr;
    copy->setName(kCopyName);
    copy->setPosition(at);
    layer->addChild(copy, kCopyZ, sticker->index);
    return copy;
}

bool FreePlaySprite::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (lastTouch || lastSprite || g_RunningAction) return false;
    // Worked out afresh for each touch, since the shelf may have scrolled since the last one.
    setBoundingBox();
    const engine::Vec2 p = touch->getLocation();
    if (touchBox.containsPoint(p) && touchable) {
        FlurryAnalytics::logEvent("Crazy item", "Crazy item", sticker->name, false);
        lastTouch = touch;
        lastSprite = this;
        sticker->dragging = true;
        currentId = sticker->index;
        // The middle of the box is both the reference for the drag distance and the point later
        // given to the placed AdvSprite.
        startPoint = engine::Vec2(touchBox.getMidX(), touchBox.getMidY());
        return true;
    }
    setScale(1.f);
    return false;
}

void FreePlaySprite::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!sticker->dragging || !layer) return;
    const engine::Vec2 p = touch->getLocation();
    // Only movement to the left counts, and just one copy is made. The shelf sprite is hidden and
    // made untouchable at that moment, so the sticker does not show twice.
    if (startPoint.x - p.x > kDragOut && !copyOnLayer()) {
        touchable = false;
        setVisible(false);
        if (dragCopy) dragCopy->removeFromParent();
        dragCopy = makeCopy(p);
        moved = true;
    }
    if (copyOnLayer() && dragCopy) {
        dragCopy->setPosition(p);
        moved = true;
    }
}

void FreePlaySprite::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Only the touch and the sprite that began the drag may end it, and not while a flight is
    // running.
    if (g_RunningAction || lastSprite != this || touch != lastTouch) return;
    dragCopy = copyOnLayer();
    setScale(1.2f);
    const engine::Vec2 p = touch->getLocation();
    engine::Rect eggBox;
    if (myEgg) {
        const engine::Size size = myEgg->getContentSize();
        const engine::Vec2 at = myEgg->getPosition();
        // The position is taken as the egg's centre: a 200 by 300 egg at (400, 300) gives a box
        // starting at (300, 150).
        eggBox = engine::Rect(at.x - size.width / 2.f, at.y - size.height / 2.f, size.width, size.height);
    }
    if (myEgg && eggBox.containsPoint(p)) {
        // A fresh copy at the finger replaces the dragged one, so the flight to the egg starts
        // from the drop point.
        if (dragCopy) dragCopy->removeFromParent();
        dragCopy = makeCopy(p);
        g_RunningAction = true;
        sendSpriteToEgg();
        currentId = -1;
        setScale(1.f);
    } else if (sticker->dragging) {
        sticker->dragging = false;
        g_RunningAction = true;
        sendSpriteBack3();
    }
}

// A cancelled touch is handled as a lifted finger, so the lock and the copy do not stay behind.
void FreePlaySprite::onTouchCancelled(engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); }

void FreePlaySprite::sendSpriteToEgg() {
    // The arrow menu is off during the flight; addChildToEgg and hideSprite turn it on again.
    if (arrowMenu) arrowMenu->setEnabled(false);
    setVisible(false);
    if (dragCopy && myEgg) {
        const engine::Vec2 spot = myEgg->getPosition() + engine::Vec2(sticker->xPos, sticker->yPos);
        toEggAction = engine::Sequence::create(engine::MoveTo::create(0.1f, spot),
                                               zl::CallFunc::create([this] { addChildToEgg(); }),
                                               engine::DelayTime::create(0.1f),
                                               zl::CallFunc::create([this] { actionFinished(); }));
        dragCopy->runAction(toEggAction);
    } else {
        // With no copy to animate, the same two steps run at once and in the same order.
        addChildToEgg();
        actionFinished();
    }
    currentId = -1;
}

void FreePlaySprite::addChildToEgg() {
    // hideSprite below may rebuild the cell and drop this sprite, and members are still used after
    // it returns.
    Retained<FreePlaySprite> self(this);
    const int z = zOrderOfKind(sticker->type);
    if (z >= 0 && myEgg && eggMask) {
        sticker->onEgg = true;
        AdvSprite* placed = AdvSprite::create(sticker->path, this, nullptr, sticker.get(), myEgg, startPoint, arrowMenu);
        if (placed) {
            placed->shelf = shelf;
            placed->menu = arrowMenu;
            placed->setPosition(myEgg->getPosition() + engine::Vec2(sticker->xPos, sticker->yPos));
            // The sticker of the same kind on the egg makes way.
            AdvSprite* previous = eggMask->getChildByType(sticker->type);
            // The lookup must come before addChild, which makes the new sticker the latest of its
            // kind. The parent test is needed because the mask also returns stickers that have
            // left the screen.
            if (previous && previous->getParent()) previous->hideSprite(true);
            eggMask->addChild(placed, z, sticker->type);
        } else {
            sticker->onEgg = false;
        }
    }
    // A sticker of a kind the egg has no place for stays on the shelf.
    if (arrowMenu) arrowMenu->setEnabled(true);
    hideSprite();
    toEggAction = nullptr;
}

void FreePlaySprite::sendSpriteBack3() {
    // A tap that never became a drag has no copy to send back, so only the lock is freed.
    if (!dragCopy) {
        actionFinished();
        return;
    }
    moved = false;
    sticker->onEgg = false;
    currentId = -1;
    backAction = engine::Sequence::create(engine::MoveTo::create(0.3f, shelfPoint()),
                                          zl::CallFunc::create([this] { hideSprite(); }),
                                          engine::DelayTime::create(0.3f),
                                          zl::CallFunc::create([this] { actionFinished(); }));
    dragCopy->runAction(backAction);
}

void FreePlaySprite::hideSprite() {
    // Rebuilding the cell replaces this sprite; it lives to the end of the call.
    Retained<FreePlaySprite> self(this);
    if (dragCopy) {
        // Keeps the copy alive while it is taken off the layer; the member is cleared first so
        // that nothing reached from the removal sees the old pointer.
        Retained<engine::Sprite> copy(dragCopy);
        dragCopy = nullptr;
        copy->removeFromParent();
    }
    if (arrowMenu) arrowMenu->setEnabled(true);
    touchable = true;
    backAction = nullptr;
    // Comes last because the refresh may replace this sprite, so its state has to be settled
    // before.
    if (shelf) shelf->updateCellAtIndex(cellIndex);
}

void FreePlaySprite::actionFinished() {
    g_RunningAction = false;
    lastSprite = nullptr;
    lastTouch = nullptr;
    toEggAction = nullptr;
    backAction = nullptr;
    if (sticker) sticker->dragging = false;
}

void FreePlaySprite::onEnter() {
    engine::Sprite::onEnter();
    // One listener per stay on the scene: a repeated onEnter does not register a second. The
    // retain below is matched by the release in onExit or the destructor.
    if (listener_) return;
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void FreePlaySprite::onExit() {
    if (listener_) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
    }
    // If this sprite leaves in mid-drag or mid-flight, the lock is freed here; otherwise the other
    // stickers would refuse touches from then on.
    if (lastSprite == this) actionFinished();
    engine::Sprite::onExit();
}
