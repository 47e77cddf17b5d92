/*
 * Shows the level buttons on a sliding strip, built in one of two ways. With lists from the
 * caller, init() only stores them; the first onEnter() creates the part around the current level
 * and loads the remaining textures asynchronously. With a configuration file, init() builds the
 * screen at once through LevelScreenConfig. Buttons carry their index as tag, which is how
 * centring, pulsing and the arrow find them. The static instance marks the scene on stage: the
 * generators and the load completions do nothing for another scene. update() then keeps an arrow
 * pointing at the current button while it is off screen.
 */
#include "ui/SelectLevelScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/Shared.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "ui/LevelScreenConfig.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSprite.h"
#include "ui/StandardButtons.h"
#include "ui/TouchableNode.h"
#include "ui/TouchableSpriteWithCallbacks.h"

namespace zl {

SelectLevelScene* SelectLevelScene::instance = nullptr;

namespace {

// Serials start at 1 and differ between scenes, so a late load can be matched to the scene that
// asked for it without keeping a pointer to that scene.
uint64_t nextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

engine::Rect visible() { return engine::Director::getInstance()->getVisibleRect(); }

} // namespace

// The slot owns a reference, which is why isDone() can still be asked after the node has dropped a
// finished action. Clearing the slot makes a second call do nothing.
void stopAndReleaseAction(engine::Node* node, engine::Action*& slot) {
    if (!slot) return;
    if (node && !slot->isDone()) node->stopAction(slot);
    slot->release();
    slot = nullptr;
}

engine::Action* pulseForever(float up, float down) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, up), engine::ScaleTo::create(0.5f, down)));
}

// Replaces a retry that is still waiting, so one slot holds at most one pending retry. The retain
// is the reference that stopAndReleaseAction() gives back.
void retryAfter(engine::Node* node, engine::Action*& slot, float delay, const std::function<void()>& then) {
    stopAndReleaseAction(node, slot);
    slot = engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(then));
    slot->retain();
    node->runAction(slot);
}

void centreContentOn(engine::Node* content, const engine::Node* node, float speed, engine::Action*& moveAction) {
    stopAndReleaseAction(content, moveAction);
    const float target = visible().getMidX() - node->getPositionX();
    const int d = std::abs(static_cast<int>(content->getPositionX() - target));
    moveAction = engine::MoveTo::create(static_cast<float>(d) / speed, {target, 0.f});
    moveAction->retain();
    content->runAction(moveAction);
}

ArrowHint arrowHintFor(const engine::Node* content, const engine::Node* button) {
    // The button's screen position plus a quarter of its width, against the
    // visible width widened by half a button.
    const engine::Rect view = visible();
    const float h = button->getContentSize().width / 2;
    const float p = (content->getPositionX() - view.getMinX()) + button->getPositionX() + h * 0.5f;
    const float w = view.size.width + h;
    // With a view 1000 wide starting at 0 and a button 100 wide, h is 50 and w is 1050. Content at
    // -300 and a button at 250 give p = -25, so the arrow goes to the left at x 50. A p of exactly
    // 0 or w matches no case and leaves the side as constructed.
    ArrowHint hint;
    if (p < 0.f) hint = {ArrowHint::Left, {view.getMinX() + h, view.getMidY()}, 0.f};
    else if (p > w) hint = {ArrowHint::Right, {view.getMaxX() - h, view.getMidY()}, 180.f};
    else if (p > 0.f && p < w) hint.side = ArrowHint::OnScreen;
    return hint;
}

SelectLevelScene::SelectLevelScene() : serial(nextSerial()) {}

SelectLevelScene::~SelectLevelScene() {
    // These references belong to the slots. onExit() has already cleared the retry slot if the
    // scene was on stage, but a centring move can still be held here.
    if (retryAction) retryAction->release();
    if (moveAction) moveAction->release();
    // Still held when the scene never entered the stage.
    if (levelMenu) levelMenu->release();
    if (extraMenu) extraMenu->release();
    for (engine::MenuItem* item : extraItems) item->release();
    if (instance == this) instance = nullptr;
}

engine::Scene* SelectLevelScene::scene(std::vector<ButtonInfo>& buttons, std::vector<BackgroundInfo>& backgrounds,
                                       std::vector<engine::MenuItem*>& extraItems,
                                       std::vector<engine::Sprite*>& sprites, const BackCallback& back,
                                       const char* arrowPath, FlurryPic& areas, const std::string& extension,
                                       int readyCount) {
    auto* layer = new SelectLevelScene();
    // Set before the scene is entered because delayedLoad() builds the texture paths from the
    // extension and asyncLoadButtons() counts on from readyCount.
    layer->imageExtension = extension;
    layer->readyCount = readyCount;
    if (!layer->init(buttons, backgrounds, extraItems, sprites, back, arrowPath, areas)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

engine::Scene* SelectLevelScene::scene(const std::string& path, unsigned currentLevel,
                                       const ButtonCallback& buttonCallback, const BackCallback& back) {
    auto* layer = new SelectLevelScene();
    if (!layer->init(path, currentLevel, buttonCallback, back)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

engine::Scene* SelectLevelScene::scene(const std::string& path, const ButtonCallback& buttonCallback,
                                       const BackCallback& back) {
    // With 20 levels and 7 finished this gives 8. With all 20 finished it stays at 20, which
    // init() takes as everything done.
    const unsigned level = static_cast<unsigned>(
        std::min(Shared::getNumberOfLevelsCount(false), Shared::getNumberOfFinishedLevel(false) + 1));
    return scene(path, level, buttonCallback, back);
}

bool SelectLevelScene::init(std::vector<ButtonInfo>& buttonList, std::vector<BackgroundInfo>& backgroundList,
                            std::vector<engine::MenuItem*>& extraList, std::vector<engine::Sprite*>& sprites,
                            const BackCallback& back, const char* arrow, FlurryPic& areaList) {
    if (!SlidableScene::init()) return false;
    // Creation waits for onEnter(), because the generators refuse to work until this scene is the
    // instance.
    delayedLoadPending = true;
    backCallback = back;
    engine::TextureCache::getInstance()->removeAllTextures();

    const int finished = Shared::getNumberOfFinishedLevel(false);
    const int count = Shared::getNumberOfLevelsCount(false);
    // The finished count doubles as the zero-based index of the next level: 7 finished selects
    // button 7, the eighth. Negative counts are raised to 0 before the unsigned cast.
    currentIndex = static_cast<uint32_t>(std::max(finished, 0));
    if (finished >= count) {
        allDone = true;
        currentIndex = static_cast<uint32_t>(std::max(count - 1, 0));
    }
    if (!buttonList.empty()) {
        // Picks a window of up to five buttons ending at the current one, and the backgrounds
        // beneath it. Index 9 gives buttons 5 to 9; an index below 4, or everything done, gives 0
        // to 4, cut to the list's length. With backgrounds 1000 wide, a button at x 2500 lies on
        // background 2.
        size_t k = allDone || currentIndex < 4 ? 4 : currentIndex;
        k = std::min(k, buttonList.size() - 1);
        const size_t first = k >= 4 ? k - 4 : 0;
        firstBackground = static_cast<uint16_t>(buttonList[first].position.x / backgroundWidth);
        lastBackground = static_cast<uint16_t>(buttonList[k].position.x / backgroundWidth);
    }
    // The range comes from button positions; keep it inside the list.
    if (!backgroundList.empty()) {
        const auto last = static_cast<uint16_t>(backgroundList.size() - 1);
        lastBackground = std::min(lastBackground, last);
        firstBackground = std::min(firstBackground, lastBackground);
    }

    levelMenu = MMenu::create();
    extraMenu = MMenu::create();
    levelMenu->retain();
    extraMenu->retain();
    buttons = buttonList;
    backgrounds = backgroundList;
    for (engine::MenuItem* item : extraList) {
        if (!item) continue;
        // Keeps the items alive until delayedLoad() puts them in the extra menu. The destructor
        // gives these references back.
        item->retain();
        extraItems.push_back(item);
    }
    areas = areaList;
    for (engine::Sprite* sprite : sprites) {
        if (sprite) content->addChild(sprite, 101);
    }
    buttonBar = StandardButtons::create();
    buttonBar->addButton(StandardButtons::Home, [this](engine::Ref*) { backButtonCallback(); });
    overlay->addChild(buttonBar);
    arrowReady = true;
    arrowPath = arrow ? arrow : "";
    return true;
}

// Forwards the menu's touches to the scene, so a drag that begins on a menu still slides the
// strip. The handlers take lists, hence the one-element braces, and the qualified calls stay with
// this class's versions.
void SelectLevelScene::hookMenu(MMenu* menu) {
    menu->setPosition(engine::Vec2::ZERO);
    menu->touchBeganCallback = [this](engine::Touch* t, engine::Event* e) {
        SelectLevelScene::onTouchesBegan({t}, e);
        return true;
    };
    menu->touchMovedCallback = [this](engine::Touch* t, engine::Event* e) { SelectLevelScene::onTouchesMoved({t}, e); };
    menu->touchEndedCallback = [this](engine::Touch* t, engine::Event* e) { SelectLevelScene::onTouchesEnded({t}, e); };
}

void SelectLevelScene::onEnter() {
    // Must come first: delayedLoad() below reaches generators that return at once unless the
    // instance is this scene.
    instance = this;
    SlidableScene::onEnter();
    ZLocalytics::runTimeEvent();
    scheduleUpdate();
    // The flag is cleared before loading, so entering the stage a second time does not load again.
    if (delayedLoadPending) {
        delayedLoadPending = false;
        delayedLoad();
    }
    for (unsigned i = 0; i < areas.sizes.size(); ++i) generateFlurry(i);
    ownTouchListener = engine::EventListenerTouchAllAtOnce::create();
    ownTouchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    ownTouchListener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    ownTouchListener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(ownTouchListener, this);
}

void SelectLevelScene::onExit() {
    if (levelMenu) levelMenu->removeAllChildrenWithCleanup(true);
    SlidableScene::onExit();
    stopAndReleaseAction(this, retryAction);
    // The next visit may already be on stage when this one leaves.
    if (instance == this) instance = nullptr;
    if (ownTouchListener) getEventDispatcher()->removeEventListener(ownTouchListener);
    ownTouchListener = nullptr;
    unscheduleUpdate();
    // These two are plain pointers to nodes owned by the tree, so they are dropped without a
    // release.
    arrow = nullptr;
    buttonBar = nullptr;
    // Gives back the retains taken during init. Clearing the pointers stops the destructor from
    // releasing them twice and makes buttonTagged() return null from here on.
    if (levelMenu) levelMenu->release();
    if (extraMenu) extraMenu->release();
    levelMenu = nullptr;
    extraMenu = nullptr;
}

void SelectLevelScene::loadAsync(const std::string& path, bool button) {
    const uint64_t visit = serial;
    // Captures the serial instead of this, since the scene may be gone when the load ends. The
    // texture itself is ignored: the load serves to fill the cache, and the sprites are created
    // later by path.
    engine::TextureCache::getInstance()->addImageAsync(path, [visit, button](engine::Texture2D*) {
        SelectLevelScene* scene = instance;
        if (!scene || scene->serial != visit) return;
        if (button) scene->asyncLoadButtons(nullptr);
        else scene->asyncLoadBackgrounds(nullptr);
    });
}

void SelectLevelScene::delayedLoad() {
    if (!levelMenu || !content) return;
    hookMenu(levelMenu);
    hookMenu(extraMenu);
    if (!levelMenu->getParent()) content->addChild(levelMenu, 100);
    if (!extraMenu->getParent()) overlay->addChild(extraMenu, 200);

    if (!backgrounds.empty()) {
        for (unsigned i = firstBackground; i <= lastBackground; ++i) {
            generateBackgroundWithIndex(i);
            // Set after generating, because the generator skips entries already marked as loaded.
            // The mark also keeps this image out of the asynchronous list below.
            backgrounds[i].loaded = true;
        }
    }
    // Computed after the loop above, which sets backgroundWidth from the real images. With a last
    // background of 0 and a width of 1000, the minimum of 1195 applies.
    contentWidth = static_cast<uint16_t>(std::max((lastBackground + 1) * backgroundWidth, 1195.f));

    // Creates four buttons: index 7 gives 4 to 7, while an index up to 3, or everything done,
    // gives 0 to 3. The loop also stops at the end of a shorter list.
    unsigned from = 0, to = 3;
    if (!(currentIndex <= 3 || allDone)) {
        from = currentIndex - 3;
        to = currentIndex;
    }
    for (unsigned i = from; i <= to && i < buttons.size(); ++i) {
        generateButtonWithIndex(i);
        buttons[i].loaded = true;
    }

    std::vector<std::string> backgroundLoads, buttonLoads;
    for (const BackgroundInfo& b : backgrounds) {
        if (!b.loaded) backgroundLoads.push_back(b.image);
    }
    for (const ButtonInfo& b : buttons) {
        if (b.loaded) continue;
        // Two textures per button, so five missing buttons add ten to the pending count.
        buttonLoads.push_back(b.image + imageExtension);
        buttonLoads.push_back(b.image + "_hover" + imageExtension);
    }
    // Counted from the loads actually started, so short lists cannot wrap.
    pendingBackgrounds = static_cast<uint16_t>(backgroundLoads.size());
    pendingButtonTextures = static_cast<uint16_t>(buttonLoads.size());

    // This device model skips the asynchronous loads. A pending count of 1 makes the direct call
    // below look like the last completion, so the rest is created on the spot.
    if (NativeManager::shared()->getDeviceModel() == 11) {
        if (pendingBackgrounds) {
            pendingBackgrounds = 1;
            asyncLoadBackgrounds(nullptr);
        }
        if (pendingButtonTextures) {
            pendingButtonTextures = 1;
            asyncLoadButtons(nullptr);
        }
    } else {
        for (const std::string& path : backgroundLoads) loadAsync(path, false);
        for (const std::string& path : buttonLoads) loadAsync(path, true);
    }

    const float centre = visible().getMidX();
    // The strip starts centred two buttons before the current one: index 7 uses button 5, and an
    // index up to 2 uses button 3. If that button was not created, the strip stays where it is.
    if (allDone) {
        content->setPosition(centre, 0.f);
    } else if (engine::Node* b = buttonTagged(currentIndex <= 2 ? 3 : currentIndex - 2)) {
        content->setPosition(centre - b->getPositionX(), 0.f);
    }
    for (engine::MenuItem* item : extraItems) {
        if (!item->getParent()) extraMenu->addChild(item);
    }
}

engine::Node* SelectLevelScene::buttonTagged(unsigned tag) const {
    return levelMenu ? levelMenu->getChildByTag(static_cast<int>(tag)) : nullptr;
}

// Runs once per finished load and builds when the last one arrives. Testing for zero first keeps
// the unsigned counter from wrapping. Entries made in delayedLoad() are skipped by the generator.
void SelectLevelScene::asyncLoadBackgrounds(engine::Ref*) {
    if (instance != this || pendingBackgrounds == 0) return;
    if (--pendingBackgrounds != 0) return;
    for (unsigned i = 0; i < backgrounds.size(); ++i) generateBackgroundWithIndex(i);
    // The strip now spans the whole list: six backgrounds 1000 wide give 6000.
    contentWidth = static_cast<uint16_t>(static_cast<float>(backgrounds.size()) * backgroundWidth);
}

void SelectLevelScene::asyncLoadButtons(engine::Ref*) {
    if (instance != this || pendingButtonTextures == 0) return;
    if (--pendingButtonTextures != 0) return;
    // The finished batch adds one to the caller's count, and buttons are built from 2 upwards. A
    // starting count of 1 passes here; a starting count of 0 does not.
    ++readyCount;
    if (readyCount > 1) {
        addAsyncButtons();
        engine::log("asyncLoadButtons end");
    }
}

void SelectLevelScene::addAsyncButtons() {
    engine::log("addAsyncButtons: buttons.size=%i", static_cast<int>(buttons.size()));
    for (unsigned i = 0; i < buttons.size(); ++i) generateButtonWithIndex(i);
    if (!allDone) {
        // The pulse starts after the buttons exist, since it is found by tag. When everything is
        // done there is no next level to point out.
        if (engine::Node* b = buttonTagged(currentIndex)) b->runAction(pulseForever(1.2f, 1.f));
    }
}

void SelectLevelScene::generateButtonWithIndex(unsigned i) {
    // The tag test also catches buttons that exist without being marked as loaded, so repeated
    // calls add no duplicates.
    if (instance != this || i >= buttons.size() || buttons[i].loaded || !levelMenu || buttonTagged(i)) return;
    const ButtonInfo& info = buttons[i];
    const std::string normal = info.image + imageExtension;
    const std::string hover = info.image + "_hover" + imageExtension;
    engine::Sprite* normalSprite = engine::Sprite::create(normal);
    if (!normalSprite) {
        engine::log("SelectLevelScene: no image %s", normal.c_str());
        return;
    }
    MenuItemSprite* item = MenuItemSprite::create(normalSprite, engine::Sprite::create(hover), info.callback);
    item->setPosition(info.position);
    // The tag is the list index, which buttonTagged() relies on throughout.
    item->setTag(static_cast<int>(i));
    levelMenu->addChild(item);
    engine::log("i=%i, normal=%s, hover=%s", static_cast<int>(i), normal.c_str(), hover.c_str());
}

void SelectLevelScene::generateBackgroundWithIndex(unsigned i) {
    if (instance != this || i >= backgrounds.size() || backgrounds[i].loaded || !content) return;
    if (content->getChildByTag(static_cast<int>(i * 1000))) return;
    engine::Sprite* sprite = engine::Sprite::create(backgrounds[i].image);
    if (!sprite) {
        engine::log("SelectLevelScene: no image %s", backgrounds[i].image.c_str());
        return;
    }
    // The offset is the index times this image's own width, so the images need one common width to
    // join up: index 2 at 1000 starts at x 2000. The stored width is also used for the content
    // width.
    backgroundWidth = sprite->getContentSize().width;
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(static_cast<float>(i) * backgroundWidth, 0.f);
    sprite->setTag(static_cast<int>(i * 1000));
    content->addChild(sprite, 10);
}

void SelectLevelScene::generateFlurry(unsigned i) {
    if (i >= areas.sizes.size() || i >= areas.positions.size() || !content) return;
    // An area whose flag is set is left out once the current index has reached its number: with
    // index 5, flagged areas 0 to 5 are skipped. Areas beyond the end of the flags count as
    // unflagged.
    if (i < areas.flags.size() && areas.flags[i] && currentIndex >= i) return;
    TouchableNode* node = TouchableNode::create([](engine::Ref*) {}, [](engine::Ref*) {});
    if (!node) return;
    node->setContentSize(areas.sizes[i]);
    node->setPosition(areas.positions[i]);
    // Touches pass on to what lies beneath, which matters because the node sits above the buttons
    // at a very high z.
    node->setSwallowsTouches(false);
    content->addChild(node, 99999);
}

void SelectLevelScene::centerViewToButton(engine::Node* node) {
    if (!node || !content) return;
    // A centring move would compete with the strip's own coasting, so it is put off and tried
    // again after retryDelay. The retry looks up the current button anew and does not hold on to
    // the node passed in, which might be gone by then.
    if (inertia) {
        retryAfter(this, retryAction, retryDelay, [this] { centerViewToButton(buttonTagged(currentIndex)); });
        return;
    }
    centreContentOn(content, node, scrollSpeed, moveAction);
}

void SelectLevelScene::setMenuEnabled(bool enabled) {
    if (levelMenu) levelMenu->setEnabled(enabled);
    if (extraMenu) extraMenu->setEnabled(enabled);
    if (buttonBar && buttonBar->getMenu()) buttonBar->getMenu()->setEnabled(enabled);
}

void SelectLevelScene::backButtonCallback() {
    if (levelMenu) levelMenu->setEnabled(false);
    if (extraMenu) extraMenu->setEnabled(false);
    if (backCallback) backCallback();
}

void SelectLevelScene::univesralButtonCallback(const std::string& name, int level) {
    // Taps that arrive while the strip is sliding are dropped, so a drag does not open a level.
    if (buttonCallback && !sliding) buttonCallback(name, level);
}

// Reads up to two comma-separated numbers and skips blank parts. "12, 34" gives (12, 34), "5"
// gives (5, 0) and ",7" gives (7, 0). Text that is not a number reads as 0, a third number is
// ignored, and null or blank text gives the zero point.
engine::Vec2 SelectLevelScene::strToPoint(const char* text) {
    if (!text) return engine::Vec2::ZERO;
    std::string copy(text);
    std::vector<float> numbers;
    size_t start = 0;
    while (start <= copy.size() && numbers.size() < 2) {
        const size_t comma = copy.find(',', start);
        const std::string token = copy.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (token.find_first_not_of(" \t") != std::string::npos) numbers.push_back(std::strtof(token.c_str(), nullptr));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (numbers.empty()) return engine::Vec2::ZERO;
    return {numbers[0], numbers.size() > 1 ? numbers[1] : 0.f};
}

void SelectLevelScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    SlidableScene::onTouchesBegan(touches, event);
    // A finger on the screen takes over: both the waiting retry and the running centring move are
    // cancelled, or they would pull the strip away from the touch.
    stopAndReleaseAction(this, retryAction);
    stopAndReleaseAction(content, moveAction);
}

void SelectLevelScene::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    SlidableScene::onTouchesMoved(touches, event);
}

void SelectLevelScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    SlidableScene::onTouchesEnded(touches, event);
}

void SelectLevelScene::update(float dt) {
    SlidableScene::update(dt);
    if (allDone || !content || !overlay) return;
    engine::Node* b = buttonTagged(currentIndex);
    if (!b) return;
    const ArrowHint hint = arrowHintFor(content, b);
    // arrowReady means that no arrow is shown, so one is created on the first frame the button is
    // outside and not again on later frames. If creation fails the flag stays set and the next
    // frame tries again.
    if ((hint.side == ArrowHint::Left || hint.side == ArrowHint::Right) && arrowReady) {
        arrow = TouchableSpriteWithCallbacks::create(arrowPath, [](engine::Ref*) {}, [](engine::Ref*) {});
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

// --- configuration file -------------------------------------------------------

bool SelectLevelScene::init(const std::string& path, unsigned currentLevel, const ButtonCallback& onButton,
                            const BackCallback& back) {
    if (!SlidableScene::init()) return false;
    // Everything is built right here, so onEnter() has nothing left to load.
    delayedLoadPending = false;
    buttonCallback = onButton;
    backCallback = back;
    currentIndex = currentLevel;
    // Compares an index with a count: level 20 of 20 means everything is done, which also keeps
    // update() from showing the arrow.
    if (static_cast<int>(currentIndex) >= Shared::getNumberOfLevelsCount(false)) allDone = true;
    initScreenConfig(path);
    // Places the strip two buttons early, so that the centring below glides to the current one:
    // for index 7 it starts at button 5 and moves to 7. If everything is done, it moves to button
    // 1.
    if (engine::Node* b = buttonTagged(currentIndex <= 2 ? 3 : currentIndex - 2)) {
        content->setPosition(visible().getMidX() - b->getPositionX(), 0.f);
    }
    centerViewToButton(buttonTagged(allDone ? 1 : currentIndex));
    return true;
}

void SelectLevelScene::initScreenConfig(const std::string& path) {
    levelMenu = MMenu::create();
    extraMenu = MMenu::create();
    // Same ownership as in the list-based init: onExit() releases these references, or the
    // destructor if the scene was not entered.
    levelMenu->retain();
    extraMenu->retain();

    LevelScreenConfig::Target target;
    target.content = content;
    target.levelMenu = levelMenu;
    target.currentIndex = currentIndex;
    target.allDone = allDone;
    target.imageExtension = imageExtension;
    // Goes through the scene's own callback so that taps during a slide are filtered before the
    // caller hears of them.
    target.onButton = [this](const std::string& name, int level) { univesralButtonCallback(name, level); };
    const LevelScreenConfig::Result result = LevelScreenConfig::apply(path, target);
    contentWidth = result.contentWidth;
    // The arrow image is optional in the result; without one the present path is kept.
    if (result.arrowPath) arrowPath = *result.arrowPath;

    hookMenu(levelMenu);
    hookMenu(extraMenu);
    content->addChild(levelMenu, 100);
    overlay->addChild(extraMenu, 200);
    buttonBar = StandardButtons::create();
    buttonBar->addButton(StandardButtons::Home, [this](engine::Ref*) { backButtonCallback(); });
    overlay->addChild(buttonBar);
    arrowReady = true;
}

} // namespace zl
