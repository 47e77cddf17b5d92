/*
 * Runs a scrolling level-select screen whose buttons come from a loader. init works out the
 * current level, creates the menus and then has the loader fill them. onEnter connects touches,
 * the back key and the frame update; onExit undoes this and drops the child pointers. Touches come
 * in through the scene's own listener or through the menus and end in the same handlers.
 * currentIndex ties the parts together, since it is also the tag by which the current level's
 * button is found.
 */
#include "ui/SelectLevelScene2.h"

#include <algorithm>

#include "core/BackKeyController.h"
#include "core/Shared.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "platform/ZLocalytics.h"
#include "ui/Interface_SelectLevelLoader.h"
#include "ui/MMenu.h"
#include "ui/SelectLevelScene.h"
#include "ui/StandardButtons.h"

namespace zl {

SelectLevelScene2* SelectLevelScene2::instance = nullptr;

namespace {

engine::Rect visible() { return engine::Director::getInstance()->getVisibleRect(); }

} // namespace

SelectLevelScene2::SelectLevelScene2() = default;

// Also covers a scene destroyed without onExit: backKeyRegistered tells whether the delegate is
// still to be removed, and the loader is told to forget this scene before its reference is given
// up.
SelectLevelScene2::~SelectLevelScene2() {
    if (retryAction) retryAction->release();
    if (moveAction) moveAction->release();
    if (backKeyRegistered) BackKeyController::shared()->removeDelegate(this);
    if (instance == this) instance = nullptr;
    if (loader) {
        loader->detachScene(this);
        loader->release();
    }
}

engine::Scene* SelectLevelScene2::scene(Interface_SelectLevelLoader* loader, const BackCallback& back,
                                        const std::string& arrowPath) {
    auto* layer = new SelectLevelScene2();
    if (!layer->init(loader, back, arrowPath)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return wrapInScene(layer);
}

bool SelectLevelScene2::init(Interface_SelectLevelLoader* source, const BackCallback& back, const std::string& arrow) {
    if (!source || !SlidableScene2::init()) return false;
    arrowPath = arrow;
    // Retain comes before release, and a loader that is already held is skipped, so a second init
    // with the same one neither drops it nor counts it twice.
    if (source != loader) {
        source->retain();
        if (loader) loader->release();
        loader = source;
    }
    backCallback = back;

    allDone = false;
    const int finished = Shared::getNumberOfFinishedLevel(false);
    const int count = Shared::getNumberOfLevelsCount(false);
    currentIndex = static_cast<uint32_t>(std::max(finished, 0));
    // With 12 of 40 levels finished the current index is 12. With 40 of 40 it would point past the
    // end, so it becomes 39 and allDone turns the arrow hint off. A count of 0 gives index 0.
    if (finished >= count) {
        allDone = true;
        currentIndex = static_cast<uint32_t>(std::max(count - 1, 0));
    }

    levelMenu = MMenu::create();
    extraMenu = MMenu::create();
    hookMenu(levelMenu);
    hookMenu(extraMenu);
    content->addChild(levelMenu, 100);
    overlay->addChild(extraMenu, 200);

    // The menus must exist by now, because the loader reaches them through getLevelMenu and
    // getExtraMenu.
    loader->loadResources(this);

    buttonBar = StandardButtons::create();
    buttonBar->addButton(StandardButtons::Home, [this](engine::Ref*) { backButtonCallback(); });
    overlay->addChild(buttonBar);
    arrowReady = true;

    if (loader->isLoaded()) {
        // Starts two buttons before the current one so that the slide below is seen: index 10
        // opens on tag 8 and glides to 10. Indexes up to 2 open on tag 3, which also keeps the
        // unsigned subtraction from wrapping.
        if (engine::Node* b = buttonTagged(currentIndex <= 2 ? 3 : currentIndex - 2)) {
            content->setPosition(visible().getMidX() - b->getPositionX(), 0.f);
        }
        if (engine::Node* b = buttonTagged(currentIndex)) b->runAction(pulseForever(1.05f, 0.95f));
    } else {
        content->setPosition(-1500.f, 0.f);
    }
    // Does nothing when the loader has not yet made the button, as the lookup then gives null.
    centerViewToButton(buttonTagged(currentIndex));
    return true;
}

// Passes menu touches on to the scene's handlers, so a drag that begins on a button moves the view
// too. The qualified calls bypass virtual dispatch: an override in a subclass is not reached from
// here.
void SelectLevelScene2::hookMenu(MMenu* menu) {
    menu->setPosition(engine::Vec2::ZERO);
    menu->touchBeganCallback = [this](engine::Touch* t, engine::Event* e) {
        SelectLevelScene2::onTouchesBegan({t}, e);
        return true;
    };
    menu->touchMovedCallback = [this](engine::Touch* t, engine::Event* e) { SelectLevelScene2::onTouchesMoved({t}, e); };
    menu->touchEndedCallback = [this](engine::Touch* t, engine::Event* e) { SelectLevelScene2::onTouchesEnded({t}, e); };
}

engine::Node* SelectLevelScene2::buttonTagged(unsigned tag) const {
    return levelMenu ? levelMenu->getChildByTag(static_cast<int>(tag)) : nullptr;
}

void SelectLevelScene2::onEnter() {
    instance = this;
    SlidableScene2::onEnter();
    ZLocalytics::screenFlow("Level Select");
    ZLocalytics::runTimeEvent();
    scheduleUpdate();
    ownTouchListener = engine::EventListenerTouchAllAtOnce::create();
    ownTouchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    ownTouchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    ownTouchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(ownTouchListener, this);
    BackKeyController::shared()->addDelegate(this, 0);
    backKeyRegistered = true;
}

void SelectLevelScene2::onExit() {
    if (levelMenu) levelMenu->removeAllChildrenWithCleanup(true);
    // The pending retry captures this scene and must not fire once it has left.
    stopAndReleaseAction(this, retryAction);
    SlidableScene2::onExit();
    // The next visit may already be on stage when this one leaves.
    if (instance == this) instance = nullptr;
    if (ownTouchListener) getEventDispatcher()->removeEventListener(ownTouchListener);
    ownTouchListener = nullptr;
    if (backKeyRegistered) BackKeyController::shared()->removeDelegate(this);
    backKeyRegistered = false;
    unscheduleUpdate();
    // The base has removed every child: nothing below may be reached again,
    // by this scene or by a loader completing late.
    if (loader) loader->detachScene(this);
    arrow = nullptr;
    buttonBar = nullptr;
    levelMenu = nullptr;
    extraMenu = nullptr;
}

// While the content still glides after a drag, the centring is put off by retryDelay and then
// checked again. The retry looks the button up by tag instead of keeping the node, which may be
// gone by then.
void SelectLevelScene2::centerViewToButton(engine::Node* node) {
    if (!node || !content) return;
    if (inertia) {
        retryAfter(this, retryAction, retryDelay, [this] { centerViewToButton(buttonTagged(currentIndex)); });
        return;
    }
    centreContentOn(content, node, scrollSpeed, moveAction);
}

void SelectLevelScene2::setMenuEnabled(bool enabled) {
    if (levelMenu) levelMenu->setEnabled(enabled);
    if (extraMenu) extraMenu->setEnabled(enabled);
    if (buttonBar && buttonBar->getMenu()) buttonBar->getMenu()->setEnabled(enabled);
}

void SelectLevelScene2::backButtonCallback() {
    if (backCallback) backCallback();
}

bool SelectLevelScene2::backPressed() {
    backButtonCallback();
    return true;
}

// A tap is dropped while the view slides, so letting go of a drag over a button does not open its
// level.
void SelectLevelScene2::univesralButtonCallback(const std::string& name, int level) {
    if (buttonCallback && !sliding) buttonCallback(name, level);
}

// A new touch cancels both the running centring move and a waiting retry; otherwise the view would
// pull away from under the finger.
void SelectLevelScene2::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    SlidableScene2::onTouchesBegan(touches, event);
    stopAndReleaseAction(this, retryAction);
    stopAndReleaseAction(content, moveAction);
}

void SelectLevelScene2::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    SlidableScene2::onTouchesMoved(touches, event);
}

void SelectLevelScene2::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    SlidableScene2::onTouchesEnded(touches, event);
}

void SelectLevelScene2::update(float dt) {
    SlidableScene2::update(dt);
    if (allDone || !loader || !loader->isLoaded() || !content || !overlay) return;
    engine::Node* b = buttonTagged(currentIndex);
    if (!b) return;
    const ArrowHint hint = arrowHintFor(content, b);
    // arrowReady lets one arrow exist at a time. It stays where it was first put until the button
    // is on screen; OnEdge matches neither branch, which avoids flicker at the border.
    if ((hint.side == ArrowHint::Left || hint.side == ArrowHint::Right) && arrowReady) {
        arrow = engine::Sprite::create(arrowPath);
        // arrowReady is still true here, so the next frame tries again.
        if (!arrow) return;
        arrow->setPosition(hint.position);
        arrow->setRotation(hint.rotation);
        arrow->runAction(pulseForever(1.2f, 1.f));
        overlay->addChild(arrow);
        arrowReady = false;
    } else if (hint.side == ArrowHint::OnScreen && arrow) {
        // Only a shown arrow is removed, and the pointer goes with it.
        arrow->removeFromParentAndCleanup(true);
        arrow = nullptr;
        arrowReady = true;
    }
}

} // namespace zl
