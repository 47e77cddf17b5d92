/*
 * Turns the first finger's touches into clicks on a single menu item. A press picks the item and
 * takes the static `lastMenuTag` lock, moves switch the item's highlight on and off, and the
 * release clicks it only if the highlight is still on. Release, cancel and leaving the stage give
 * the lock back, so that other menus can take a press again. After a click, `clickEnabled_` stays
 * off until a delayed action on the menu restores it.
 */
#include "ui/MMenu.h"

#include "engine/EventListener.h"

#include "audio/SoundsController.h"
#include "engine/Actions.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"

namespace zl {
namespace {

constexpr float kReleaseLockout = 0.1f;
constexpr const char* kClickSound = "zlsounds/click.mp3";

} // namespace

MMenu* MMenu::lastMenuTag = nullptr;

MMenu* MMenu::create() { return createWithArray(engine::Vector<engine::MenuItem*>()); }

MMenu* MMenu::create(engine::MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    MMenu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

// The walk stops at the first null, so the caller must end the list with one; otherwise `va_arg`
// reads past the arguments. A null first item gives an empty menu.
MMenu* MMenu::createWithItems(engine::MenuItem* firstItem, va_list args) {
    engine::Vector<engine::MenuItem*> items;
    for (engine::MenuItem* item = firstItem; item; item = va_arg(args, engine::MenuItem*)) items.pushBack(item);
    return createWithArray(items);
}

MMenu* MMenu::createWithArray(const engine::Vector<engine::MenuItem*>& items) {
    auto* menu = new MMenu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

MMenu::~MMenu() { lastMenuTag = nullptr; }

engine::MenuItem* MMenu::itemForTouch(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    sortAllChildren();
    // Sorted by z, then arrival: the first hit from the back is the winner.
    for (auto it = children_.raw().rbegin(); it != children_.raw().rend(); ++it) {
        auto* item = dynamic_cast<engine::MenuItem*>(*it);
        // Hidden and disabled items are stepped over rather than blocking, so an enabled item
        // beneath one can still be hit.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space lets the plain rectangle from (0, 0) to its content size
        // work for moved, scaled or rotated items too.
        const engine::Vec2 local = item->convertToNodeSpace(location);
        const engine::Size size = item->getContentSize();
        if (engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool MMenu::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (touch->getID() != 0) return false;
    if (!(viewRect_ == engine::Rect::ZERO) && !viewRect_.containsPoint(touch->getLocation())) return false;
    // The callbacks run before the checks below, so they also hear of presses that the menu then
    // refuses, for instance because it is disabled or no item was hit.
    if (touchesBeganCallback) touchesBeganCallback({touch}, event);
    if (touchBeganCallback) touchBeganCallback(touch, event);
    pressLocation_ = touch->getLocationInView();
    if (!visible_ || !enabled_) return false;
    // A node's own flag says nothing about its ancestors, so the whole parent chain is checked;
    // one hidden ancestor refuses the press.
    for (engine::Node* n = parent_; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    if (lastMenuTag) return false;
    lastMenuTag = this;
    state_ = State::TRACKING_TOUCH;
    selectedItem_->selected();
    return true;
}

void MMenu::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (touch->getID() != 0) return;
    if (touchesMovedCallback) touchesMovedCallback({touch}, event);
    if (touchMovedCallback) touchMovedCallback(touch, event);
    if (!selectedItem_) return;
    // The highlight doubles as the state that `onTouchEnded` tests: sliding off the item disarms
    // the click and sliding back arms it again. Another item under the finger never takes over.
    if (itemForTouch(touch) == selectedItem_) {
        selectedItem_->selected();
    } else {
        selectedItem_->unselected();
    }
}

void MMenu::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    if (touch->getID() != 0) return;
    engine::RefGuard keep(this);  // the click may remove the menu
    // Freed before any callback or click handler runs, so that a menu opened from one of them does
    // not find the lock taken.
    lastMenuTag = nullptr;
    if (touchesEndedCallback) touchesEndedCallback({touch}, event);
    if (touchEndedCallback) touchEndedCallback(touch, event);
    if (engine::MenuItem* item = selectedItem_; item && item->isSelected() && clickEnabled_) {
        engine::RefGuard keepItem(item);
        engine::log("CLICK TAG %i", item->getTag());
        if (soundEnabled_) SoundsController::shared()->playEffect(kClickSound, SoundsController::Callback{}, 128, false);
        // The lockout starts before `activate`, which comes last because its handler may take the
        // menu off the stage. `onExit` can then stop the delayed action and leave clicks off;
        // started afterwards, the action would escape that cleanup.
        disableTouch();
        runAction(engine::Sequence::create(engine::DelayTime::create(kReleaseLockout),
                                           engine::CallFunc::create([this] { enableTouch(); })));
        item->unselected();
        item->activate();
    }
    state_ = State::WAITING;
}

void MMenu::onTouchCancelled(engine::Touch*, engine::Event*) {
    lastMenuTag = nullptr;
    if (selectedItem_) selectedItem_->unselected();
    state_ = State::WAITING;
}

void MMenu::onExit() {
    // The engine never delivers the release of a press on a menu that left
    // the stage; holding the lock would lock every other menu out.
    if (lastMenuTag == this) lastMenuTag = nullptr;
    // Drops a pending re-enable from a recent click, which would otherwise undo the `disableTouch`
    // below. A menu that is put back on the stage needs new items and a call to `enableTouch`.
    stopAllActions();
    disableTouch();
    engine::Menu::onExit();
    removeAllChildrenWithCleanup(true);
}

void MMenu::setSwallowTouches(bool swallow) {
    // Without a listener the setting is dropped, not remembered for later.
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

bool MMenu::isSwallowTouches() const { return touchListener_ && touchListener_->isSwallowTouches(); }

} // namespace zl
