/*
 * Turns a drag on the thumb sprite into a scroll offset of its table. The touch listener lives
 * from onEnter to onExit and feeds onTouchBegan, onTouchMoved and onTouchEnded; moves go through
 * dragTo, which shifts thumb and table together. During the touch the table's own touches are off,
 * and while dragging is set the table's scroll handler leaves the thumb alone, so the two don't
 * drive each other.
 */
#include "game/SelectLevelScrollViewScroller.h"

#include "engine/Actions.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "engine/Touch.h"
#include "ui/CallFunc.h"

SelectLevelScrollViewScroller* SelectLevelScrollViewScroller::create(engine::ScrollView* table) {
    auto* thumb = new SelectLevelScrollViewScroller();
    if (!thumb->initWithFile("levels/sipka.png")) {
        delete thumb;
        return nullptr;
    }
    thumb->table = table;
    thumb->setAnchorPoint({0.5f, 0.5f});
    thumb->autorelease();
    return thumb;
}

bool SelectLevelScrollViewScroller::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchRect = getBoundingBox();
    if (!enabled || !touchRect.containsPoint(touch->getLocation())) return false;
    dragging = true;
    if (table) table->setTouchEnabled(false);
    return true;
}

void SelectLevelScrollViewScroller::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (dragging) dragTo(touch->getLocation().y);
}

void SelectLevelScrollViewScroller::dragTo(float y) {
    // Both limits are exclusive: at exactly 100 or 600, or outside them, thumb and table keep
    // their last place.
    if (!(y > kLowerY && y < kUpperY)) return;
    setPositionY(y);
    if (!table) return;
    // Thumb travel maps to at most 0.72 of the content height, plus a 0.02 shift. At y 350 the
    // share is 250 / 500 * 0.72 = 0.36, so content 2000 high gets offset -(0.38 * 2000) = -760.
    const float share = (y - kLowerY) / (kUpperY - kLowerY) * 0.72f;
    const float height = table->getContainer() ? table->getContainer()->getContentSize().height : 0.f;
    if (share > 0.f) {
        table->setContentOffset({0.f, -(share + 0.02f) * height});
        engine::log("pos scroller %f, %f", 0.0, static_cast<double>(-(share + 0.02f) * height));
    } else {
        table->setContentOffset({0.f, 0.f});
    }
}

void SelectLevelScrollViewScroller::onTouchEnded(engine::Touch*, engine::Event*) {
    // The flag outlives the touch by half a second, so scroll events that still arrive just after
    // release don't move the thumb.
    if (dragging)
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                           zl::CallFunc::create([this] { dragging = false; })));
    if (table) table->setTouchEnabled(true);
}

void SelectLevelScrollViewScroller::updateSprite() {
    if (!imageName.empty()) setTexture(imageName);
}

void SelectLevelScrollViewScroller::onEnter() {
    engine::Sprite::onEnter();
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void SelectLevelScrollViewScroller::onExit() {
    if (touchListener) getEventDispatcher()->removeEventListener(touchListener);
    touchListener = nullptr;
    engine::Sprite::onExit();
}
