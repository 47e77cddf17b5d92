/*
 * Lets a placed sticker be dragged and decides on release whether it glides back to its spot on
 * the egg or flies to the shelf and leaves the scene. onEnter() registers a listener that feeds
 * the touch handlers: the first sets dragging, the second follows the finger, the last compares
 * the finger with the egg's measures copied in create(). The stickers share g_RunningActionAdv,
 * which blocks new touches from the start of a shelf flight until hideSprite2() ends it.
 */
#include "game/AdvSprite.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/TableView.h"
#include "engine/Touch.h"
#include "game/Egg.h"
#include "game/FreePlayObject.h"
#include "game/LevelManager.h"
#include "ui/CallFunc.h"
#include "ui/MMenu.h"

bool g_RunningActionAdv = false;

AdvSprite* AdvSprite::create(const std::string& path, engine::Ref* target, Selector selector, FreePlayObject* sticker,
                             Egg* egg, const engine::Vec2&, zl::MMenu* menu) {
    auto* sprite = new AdvSprite();
    if (!sprite->initWithFile(path)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    sprite->path = path;
    sprite->target.reset(target);
    sprite->selector = std::move(selector);
    sprite->sticker.reset(sticker);
    sprite->menu = menu;
    // Later changes to the egg are not seen here. Without an egg the width stays 0, the horizontal
    // test on release cannot hold, and the sticker goes to the shelf.
    if (egg) {
        sprite->eggX = egg->getPositionX();
        sprite->eggY = egg->getPositionY();
        sprite->eggWidth = egg->getContentSize().width;
        sprite->eggHeight = egg->getContentSize().height;
    }
    return sprite;
}

bool AdvSprite::createWithSpriteName(const std::string& file, engine::Ref* newTarget, Selector newSelector) {
    target.reset(newTarget);
    selector = std::move(newSelector);
    path = file;
    return initWithFile(file);
}

AdvSprite::~AdvSprite() {
    if (listener_) listener_->release();
}

void AdvSprite::setBoundingBox() { touchBox = getBoundingBox(); }

bool AdvSprite::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (g_RunningActionAdv) return false;
    // The box is taken afresh because the sticker may have moved since the last touch.
    setBoundingBox();
    LevelManager* levels = LevelManager::shared();
    // Every placed sticker clears the claim before testing it, so all the
    // stickers under the finger are dragged together.
    levels->stickerTouched = false;
    if (touchBox.containsPoint(touch->getLocation()) && !levels->stickerTouched) {
        levels->stickerTouched = true;
        dragging = true;
    }
    // The touch is claimed even when it misses the sticker; dragging decides whether the later
    // moves do anything.
    return true;
}

void AdvSprite::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (dragging) setPosition(touch->getLocation());
}

void AdvSprite::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (g_RunningActionAdv) return;
    setBoundingBox();
    if (dragging && movable) {
        LevelManager::shared()->stickerTouched = false;
        // Raised for both outcomes: the glide on the egg lowers it again at once, while the flight
        // to the shelf keeps it up until hideSprite2().
        g_RunningActionAdv = true;
        const engine::Vec2 p = touch->getLocation();
        // The centre is shifted up by 50 and the half height grown by 50, so the extra room is all
        // at the top. For an egg at (400, 300) sized 200 by 300, x must lie between 300 and 500
        // and y between 150 and 550.
        if (std::abs(eggX - p.x) < eggWidth * 0.5f && std::abs(eggY + 50.f - p.y) < eggHeight * 0.5f + 50.f) {
            // xPos and yPos are offsets from the egg's position: with the egg at x 400 and xPos
            // -30 the sticker settles at 370.
            const engine::Vec2 spot(eggX + static_cast<float>(sticker->xPos), eggY + static_cast<float>(sticker->yPos));
            returnAction = engine::MoveTo::create(kFlight, spot);
            runAction(returnAction);
            g_RunningActionAdv = false;
        } else {
            hideSprite(true);
        }
    }
    dragging = false;
}

void AdvSprite::hideSprite(bool) {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    // The target is 200 in from the right edge at mid height; with origin 0 and a visible width of
    // 1024, x is 824.
    const engine::Vec2 shelfPoint(origin.x + size.width - 200.f, origin.y + size.height / 2.f);
    hideAction = engine::Sequence::create(engine::MoveTo::create(kFlight, shelfPoint),
                                          zl::CallFunc::create([this] { hideSprite2(); }),
                                          zl::CallFunc::create([this] { actionFinished(); }));
    runAction(hideAction);
}

void AdvSprite::hideSprite2() {
    // Holds a reference until the function ends, since removeFromParent() below may drop the last
    // other one while the sprite's own action is still calling it.
    Retained<AdvSprite> self(this);
    // Cleared before the shelf is refreshed, so that any cell reading it sees the sticker as off
    // the egg.
    if (sticker) sticker->onEgg = false;
    if (menu) menu->setEnabled(true);
    // Every cell of the shelf: more than 60 stickers can be won.
    if (shelf && shelf->getDataSource()) {
        const ssize_t cells = shelf->getDataSource()->numberOfCellsInTableView(shelf);
        for (ssize_t i = 0; i < cells; ++i) shelf->updateCellAtIndex(i);
    }
    setVisible(false);
    removeFromParent();
    g_RunningActionAdv = false;
}

void AdvSprite::onEnter() {
    engine::Sprite::onEnter();
    // One listener at a time: a second registration would handle each touch twice.
    if (listener_) return;
    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->retain();
    listener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // A cancelled touch is treated as a release, so the sticker still lands on the egg or the
    // shelf.
    listener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void AdvSprite::onExit() {
    if (listener_) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
        // The null lets onEnter() register a new listener if the sprite comes back, and keeps the
        // destructor from releasing twice.
        listener_ = nullptr;
    }
    engine::Sprite::onExit();
    target.reset();
}
