/*
 * Builds, shows and closes a pop-up that stops the game while it is open. initWithArray()
 * assembles a hidden dialog, the owner adds it to a parent, and show(true) pauses the director and
 * disables the sibling menus. Outside taps, the back key and the dismiss key lead either to the
 * owner's callback or to dismiss(), which enables the menus, removes the dialog and resumes the
 * director. The flag holdsDirector_ links show(), dismiss() and onExit(), so that a removal by
 * other means also ends the pause.
 */
#include "game/MyDialog.h"

#include "core/BackKeyController.h"
#include "core/KeyController.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "platform/FlurryAnalytics.h"
#include "ui/MMenu.h"

MyDialog* MyDialog::dialogWithArray(const Items& items, const engine::Vec2& position, const std::string& picturePath,
                                    const engine::Color4B& color, bool onlySecond) {
    auto* dialog = new MyDialog();
    dialog->setTag(kTag);
    if (!dialog->initWithArray(items, position, picturePath, color, onlySecond)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

MyDialog* MyDialog::dialogWithArray(const Items& items, const engine::Vec2& position,
                                    const std::string& picturePath) {
    return dialogWithArray(items, position, picturePath, engine::Color4B(255, 255, 255, 0), false);
}

MyDialog* MyDialog::dialogWithArray(const Items& items, const engine::Vec2& position) {
    return dialogWithArray(items, position, std::string());
}

MyDialog* MyDialog::dialogWithArray(const Items& items) { return dialogWithArray(items, engine::Vec2(0.f, 0.f)); }

MyDialog::~MyDialog() {
    // onExit() releases the listener and clears the pointer, so this acts only if the dialog dies
    // with a listener still set.
    if (touchListener) touchListener->release();
}

bool MyDialog::initWithArray(const Items& items, const engine::Vec2& position, const std::string& picturePath,
                             const engine::Color4B& color, bool onlySecond) {
    focusHighlight = nullptr;
    picture = nullptr;
    defaultItem = nullptr;
    if (!engine::LayerColor::initWithColor(color)) return false;
    setTouchEnabled(true);

    menu = zl::MMenu::create();
    if (!menu) return false;
    auto add = [this](engine::MenuItem* item) {
        if (!item) return;
        // The item's own tag is passed along so that it can still be found by that tag in the
        // menu.
        menu->addChild(item, 1, item->getTag());
        // The first item added becomes the default: items[0] normally, items[1] with onlySecond.
        if (!defaultItem) defaultItem = item;
    };
    // With onlySecond the list must hold at least two items, as index 1 is read without a check.
    if (onlySecond)
        add(items.at(1));
    else
        for (engine::MenuItem* item : items) add(item);
    menu->setPosition(0.f, 0.f);

    content = engine::Node::create();
    content->setPosition(position);
    if (!picturePath.empty()) {
        picture = engine::Sprite::create(picturePath);
        // A picture that fails to load is left out and the dialog still opens; onTouchBegan() then
        // treats each tap as outside.
        if (picture) {
            if (zl::Shared::isRetina()) picture->setScale(2.f);
            content->addChild(picture);
        }
    }
    content->addChild(menu);
    addChild(content);
    // Stays hidden until show(true).
    setVisible(false);
    return true;
}

void MyDialog::show(bool on) {
    engine::Director::getInstance()->pause();
    holdsDirector_ = true;
    // Only menus that are direct siblings are switched. The dialog's own menu sits under content
    // and so keeps working.
    if (auto* parent = getParent())
        for (engine::Node* sibling : parent->getChildren())
            if (sibling != this)
                if (auto* siblingMenu = dynamic_cast<engine::Menu*>(sibling)) siblingMenu->setEnabled(!on);
    setVisible(on);
}

void MyDialog::dismiss() {
    auto* parent = getParent();
    if (parent)
        for (engine::Node* sibling : parent->getChildren())
            if (sibling != this)
                if (auto* siblingMenu = dynamic_cast<engine::Menu*>(sibling)) siblingMenu->setEnabled(true);
    engine::log("aaaaa dismissing");
    if (!parent) {
        engine::log("aaaaa dismiss failed");
        return;
    }
    // The parent may hold the last reference, so the guard keeps this object alive until the
    // function returns.
    engine::RefGuard keep(this);
    holdsDirector_ = false;  // onExit runs inside the removal; the resume is here
    removeFromParentAndCleanup(true);
    engine::log("aaaaa dismissed");
    auto* director = engine::Director::getInstance();
    director->startAnimation();
    director->resume();
}

void MyDialog::enableKeyboard() {
    auto* focus = zl::KeyController::createFocus();
    if (!focus || !content) return;
    focusHighlight = focus;
    // The very high order draws the highlight above the picture and the menu, which share this
    // parent.
    content->addChild(focus, 10000000);
    focus->setPosition(455.f, 312.f);
}

void MyDialog::onEnter() {
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->retain();
    // Modal: the pots beneath claim every first touch and must not paint.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    engine::LayerColor::onEnter();
    // With several base classes the cast selects the delegate part of the object; onExit() uses
    // the same casts, so the pointers match on removal.
    zl::BackKeyController::shared()->addDelegate(static_cast<zl::BackKeyDelegate*>(this), kBackPriority);
    zl::KeyController::shared()->addDelegate(static_cast<zl::KeyDelegate*>(this), kKeyPriority);
}

void MyDialog::onExit() {
    if (focusHighlight && focusHighlight->getParent()) focusHighlight->removeFromParent();
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
        touchListener = nullptr;
    }
    engine::LayerColor::onExit();
    zl::BackKeyController::shared()->removeDelegate(static_cast<zl::BackKeyDelegate*>(this));
    zl::KeyController::shared()->removeDelegate(static_cast<zl::KeyDelegate*>(this));
    // Taken off screen without a dismiss (its scene replaced): the director
    // this pop-up paused must not stay paused.
    if (holdsDirector_) {
        holdsDirector_ = false;
        engine::Director::getInstance()->resume();
    }
}

bool MyDialog::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    // Remains empty without a picture, and the size test below then sends the tap to the outside
    // branch.
    engine::Rect inside;
    if (picture && content) {
        const engine::Size size = picture->getBoundingBox().size;
        const engine::Vec2 centre = content->getPosition();
        // The picture sits at the origin of content, so content's position is its centre. A 200 by
        // 100 picture at (300, 200) covers x 200 to 400 and y 150 to 250.
        inside = engine::Rect(centre.x - size.width / 2.f, centre.y - size.height / 2.f, size.width, size.height);
    }
    if (inside.size.width > 0.f && inside.size.height > 0.f && inside.containsPoint(at)) {
        FlurryAnalytics::logEvent("TUTORIAL click", "TUTORIAL click", "Pop-up_tutorial click", false);
    } else if (outsideTapCallback) {
        outsideTapCallback(true);
    } else {
        dismiss();
    }
    // Claiming the touch is what lets the swallowing listener keep it from the nodes beneath.
    return true;
}

void MyDialog::closeByKey() {
    if (outsideTapCallback)
        outsideTapCallback(true);
    else
        dismiss();
}

bool MyDialog::backPressed() {
    closeByKey();
    return true;
}

bool MyDialog::keyPressed(engine::KeyCode keyCode) {
    // Other keys do nothing here but are still reported as handled.
    if (static_cast<int>(keyCode) == kDismissKey) closeByKey();
    return true;
}
