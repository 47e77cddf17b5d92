/*
 * Lays out a level selection screen from optional pictures and a home button each time it is
 * entered, and holds the handlers for a table and its scroll thumb. Touches reach
 * onTouchesBegan(), which moves the thumb and turns the table's own touch handling off; the home
 * button turns it on again. The table, its view and the thumb are plain pointers that may be null,
 * so the handlers test them before use. Sound switching and the return to the menu are separate
 * entry points that need no table.
 */
#include "game/MySelectLevelScene.h"

#include <cmath>

#include "audio/SoundsController.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "game/MenuScene.h"
#include "game/SelectLevelScrollViewScroller.h"
#include "game/SelectLevelTableView.h"
#include "platform/NativeManager.h"
#include "ui/CallFunc.h"

namespace {

using Handler = void (engine::Ref::*)(engine::Ref*);

void click() { zl::SoundsController::shared()->playEffect("zlsounds/click.mp3"); }

} // namespace

engine::Scene* MySelectLevelScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (MySelectLevelScene* layer = create()) scene->addChild(layer);
    return scene;
}

MySelectLevelScene* MySelectLevelScene::create() {
    auto* layer = new MySelectLevelScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MySelectLevelScene::init() { return engine::Layer::init(); }

void MySelectLevelScene::onEnter() {
    engine::Layer::onEnter();
    leaving = false;
    touchListener = engine::EventListenerTouchAllAtOnce::create();
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    // Scene graph priority ties the listener's turn to this layer's drawing order.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);

    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    const engine::Vec2 centre(visible.getMidX(), visible.getMidY());
    // A picture that cannot be loaded is skipped, and the rest of the screen is still built.
    if (engine::Sprite* background = engine::Sprite::create("pozadi-select-scene.png")) {
        background->setPosition(centre);
        if (zl::Shared::isRetina()) background->setScale(2.f);
        addChild(background);
    }
    if (engine::Sprite* title = engine::Sprite::create("levels/napis.png")) {
        title->setAnchorPoint({0.5f, 1.f});
        title->setPosition(centre.x, visible.getMaxY());
        addChild(title, 15);
        if (engine::Sprite* branch = engine::Sprite::create("levels/vetev.png")) {
            branch->setAnchorPoint({0.5f, 1.f});
            // Anchored by its top edge, the branch hangs from the bottom of the title: with the
            // visible top at 768 and a title 100 high it starts at 668. It is nested in the
            // title's block because it needs that height.
            branch->setPosition(centre.x, visible.getMaxY() - title->getContentSize().height);
            addChild(branch, 20);
        }
    }
    if (engine::Sprite* branch = engine::Sprite::create("levels/vetev2.png")) {
        branch->setPosition(centre.x, visible.getMinY() + 50.f);
        addChild(branch, 20);
    }
    engine::Sprite* home = engine::Sprite::create("home.png");
    engine::Sprite* homeHover = engine::Sprite::create("home-hover.png");
    if (home) {
        // This button does not leave the screen. It rebuilds the cells and gives the table back
        // the touches that onTouchesBegan() took away.
        auto* item = engine::MenuItemSprite::create(home, homeHover, [this](engine::Ref*) {
            click();
            if (tableView) {
                tableView->reloadData();  // refreshes every cell
                tableView->setTouchEnabled(true);
            }
        });
        const engine::Size size = item->getContentSize();
        // Positions refer to the item's centre, so half its size is added to the 20 point margin.
        // A 60 wide button at a left edge of 0 has its centre at x 50.
        item->setPosition(visible.getMinX() + 20.f + size.width / 2.f, visible.getMaxY() - 20.f - size.height / 2.f);
        auto* menu = engine::Menu::createWithItem(item);
        // With the menu at the origin, the item's position counts in this layer's coordinates.
        menu->setPosition(0.f, 0.f);
        addChild(menu, 30);
    }
    // The table's factory makes none: nothing is added in its place.
    SelectLevelTableView* made =
        SelectLevelTableView::create(this, static_cast<Handler>(&MySelectLevelScene::onLockedItemClick),
                                     static_cast<Handler>(&MySelectLevelScene::onUnopenedItemClick),
                                     static_cast<Handler>(&MySelectLevelScene::infiniteLockedCallback));
    if (made) {
        // Order 18 puts a table above the title (15) but below the branches (20) and the home menu
        // (30).
        addChild(made, 18, 20);
        table = made;
    }
    if (tableView)
        engine::log("offset size, %f, %f", static_cast<double>(tableView->getContentOffset().y),
                    static_cast<double>(tableView->getContainer()->getContentSize().height));
}

void MySelectLevelScene::onExit() {
    // The lambda captures this layer, so the listener must not outlast its time on screen.
    if (touchListener) getEventDispatcher()->removeEventListener(touchListener);
    touchListener = nullptr;
    engine::Layer::onExit();
}

// Only stores the pointers. Adding the nodes to the scene and keeping them alive is up to the
// caller, and null is accepted for each.
void MySelectLevelScene::setTable(SelectLevelTableView* view, engine::TableView* tableViewIn,
                                  SelectLevelScrollViewScroller* thumb) {
    table = view;
    tableView = tableViewIn;
    scroller = thumb;
}

void MySelectLevelScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!scroller || touches.empty()) return;
    const engine::Vec2 at = touches.front()->getLocation();
    const float halfWidth = scroller->getContentSize().width / 2.f;
    // Vertically the whole track counts, not just the thumb; horizontally the touch must be within
    // half the thumb's width. A thumb 40 wide at x 900 accepts 880 to 920.
    if (at.y > SelectLevelScrollViewScroller::kLowerY && at.y < SelectLevelScrollViewScroller::kUpperY &&
        std::abs(at.x - scroller->getPositionX()) <= halfWidth) {
        scroller->dragTo(at.y);
        // Otherwise the same finger could scroll the table while it drags the thumb.
        if (tableView) tableView->setTouchEnabled(false);
    }
}

void MySelectLevelScene::onLockedItemClick(engine::Ref*) {
    engine::log("locked");
    click();
    // Scrolls to a fixed offset over 0.2 seconds, wherever the table stood before.
    if (tableView) tableView->setContentOffsetInDuration({0.f, -1200.f}, 0.2f);
}

void MySelectLevelScene::onUnopenedItemClick(engine::Ref*) {
    engine::log("unopened");
    zl::SoundsController::shared()->playEffect("sounds/nelze-neco-udelat.mp3");
}

void MySelectLevelScene::infiniteLockedCallback(engine::Ref*) { click(); }

void MySelectLevelScene::soundClick(engine::Ref* item) {
    click();
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item);
    // Index 0 means sound on and another index means off. A sender that is not a toggle counts as
    // sound on.
    soundOnOff(toggle && toggle->getSelectedIndex() != 0);
}

void MySelectLevelScene::soundOnOff(bool off) {
    auto* store = engine::UserDefault::getInstance();
    // The stored value is the inverse of the argument: soundOnOff(true) writes false.
    store->setBoolForKey("soundEnabled", !off);
    if (off)
        zl::SoundsController::shared()->pauseBackgroundMusic();
    else
        zl::SoundsController::shared()->resumeBackgroundMusic();
    // Writes the setting out now instead of leaving it in memory.
    store->flush();
}

void MySelectLevelScene::runMenu() {
    engine::log("run menu");
    // The menu scene is built only when the half second has passed, and the lambda captures
    // nothing, so it does not depend on this layer's members.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), zl::CallFunc::create([] {
        zl::NativeManager::shared()->replaceScene(MenuScene::scene(), 1);
    })));
}
