/*
 * Plays the reward visit between packs: it settles which sticker is won, shows it as a present and
 * starts the scene that follows. The factory stores the level and chooses the sticker before the
 * layer enters, and that choice steers the rest. With a present, the flight of the opened sticker
 * ends the visit; without one, the preloader is handed goNext as its callback. The timed end and
 * the free-painting button share one flag, so whichever comes first decides where the visit leads.
 * The pointer members are retained by hand and must be released and nulled together.
 */
#include "game/MainGame2.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/Shared.h"
#include "core/StopWatch.h"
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
#include "engine/Touch.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "game/FreePlayObject.h"
#include "game/Freeplay.h"
#include "game/Gift.h"
#include "game/InfinityScene.h"
#include "game/LevelManager.h"
#include "game/MainGame.h"
#include "game/MyClickableSprite.h"
#include "game/Preloader.h"
#include "game/SelectLevelScene2.h"
#include "game/SpecialObjectsManager.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSprite.h"

namespace {

// Catalogue positions of the thirteen level stickers and the four always
// won ones: a draw landing there keeps the current candidate.
constexpr std::array<int, 17> kReserved = {3, 4, 8, 15, 24, 28, 29, 31, 34, 43, 46, 50, 52, 54, 56, 57, 59};

engine::Rect visible() { return engine::Director::getInstance()->getVisibleRect(); }

bool soundEnabled() { return engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", true); }

void playEffect(const char* file) { zl::SoundsController::shared()->playEffect(file, {}, 128, false); }

} // namespace

engine::Scene* MainGame2::scene(int level, bool giveReward, const std::vector<BirdColor>& birds) {
    auto* layer = new MainGame2();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    // The level has to be stored before saveItemToFreePlay reads it. With the default 0 still in
    // place, 0 / 5 would pick level sticker 0 whatever pack was finished. The birds only need to
    // be there by onEnter, which passes them to the preloader.
    layer->level = level;
    layer->saveItemToFreePlay(giveReward);
    layer->birds = birds;
    return scene;
}

// Covers a layer that was built but did not go through onExit or destroyGift. Those two null the
// pointers they release, so nothing is released twice here.
MainGame2::~MainGame2() {
    if (touchListener) touchListener->release();
    if (sticker) sticker->release();
    if (gift) gift->release();
    if (freePaintButton) freePaintButton->release();
}

bool MainGame2::init() { return engine::Layer::init(); }

bool MainGame2::saveItemToFreePlay(bool give) {
    FreePlayObject* chosen = nullptr;
    if (give) {
        // Integer division turns the level into the sticker's index: 5 gives 1, 10 gives 2 and 60
        // gives 12. kUnlimited is -1 and belongs to no pack, so that mode draws at random instead.
        chosen = level != kUnlimited ? SpecialObjectsManager::shared()->getLevelSticker(level / 5)
                                     : generateItemToFreePlay();
    }
    // Reached when no reward is due as well as when none was found. A sticker chosen earlier stays
    // as it is.
    if (!chosen) {
        engine::log("no gift");
        return false;
    }
    // Retaining the new sticker before releasing the old one keeps the object alive when both are
    // the same.
    chosen->retain();
    if (sticker) sticker->release();
    sticker = chosen;
    if (level == kUnlimited) {
        // Stored at once: leaving before the present opens keeps the sticker.
        auto* defaults = engine::UserDefault::getInstance();
        defaults->setBoolForKey(SpecialObjectsManager::wonKey(sticker->name), true);
        defaults->flush();
    }
    return true;
}

// Draws catalogue positions until one holds a sticker that is not won yet. The result is not
// retained here; saveItemToFreePlay does that.
FreePlayObject* MainGame2::generateItemToFreePlay() {
    const engine::Vector<FreePlayObject*>& all = SpecialObjectsManager::arr;
    const long count = static_cast<long>(SpecialObjectsManager::kStickerCount);
    auto at = [&](long q) -> FreePlayObject* {
        return q < static_cast<long>(all.size()) ? all.at(static_cast<size_t>(q)) : nullptr;
    };
    // An empty catalogue slot counts as taken.
    auto taken = [](const FreePlayObject* o) { return !o || SpecialObjectsManager::isWon(*o); };

    // The seed is the clock's second, so two calls within the same second go through the same
    // sequence of positions.
    srand48(WallClockDate().seconds);
    FreePlayObject* candidate = at(lrand48() % count);
    int draws = 0;
    // Each redraw counts towards the limit, also one that lands on a reserved position. If the
    // candidate at 7 is already won and the next draw is 15, the candidate stays at 7 and the loop
    // goes on; a following 20 replaces it and ends the loop if that sticker is still free.
    while (taken(candidate) && draws < kMaxDraws) {
        const long q = lrand48() % count;
        ++draws;
        if (std::find(kReserved.begin(), kReserved.end(), q) != kReserved.end()) continue;
        candidate = at(q);
    }
    // The limit is what ends the search when every sticker is won. Null then means a visit without
    // a present.
    return draws >= kMaxDraws ? nullptr : candidate;
}

void MainGame2::onEnter() {
    engine::Layer::onEnter();
    // A listener left from an earlier entry is taken out first, so a tap is not delivered twice.
    if (touchListener) {
        getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
    }
    touchListener = engine::EventListenerTouchAllAtOnce::create();
    touchListener->retain();
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    setTouchEnabled(true);

    FlurryAnalytics::logEvent("REWARD duration", true);
    const engine::Rect v = visible();
    if (engine::Sprite* background = engine::Sprite::create("pozadi-reward.png")) {
        if (zl::Shared::isRetina()) background->setScale(2.f);
        background->setPosition(v.getMidX(), v.getMidY());
        addChild(background, 0);
    }
    // prepareItems must come first: runAnimation branches on whether it has built a present.
    prepareItems();
    runAnimation();
    if (soundEnabled()) zl::SoundsController::shared()->playBackgroundMusic("sounds/bonus-bg.mp3", false);
    Preloader::shared()->runBonus();
}

void MainGame2::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Registered only so the back key does nothing here.
    zl::BackKeyController::shared()->addDelegate(this, 9999);
}

void MainGame2::onExitTransitionDidStart() { engine::Layer::onExitTransitionDidStart(); }

void MainGame2::onExit() {
    engine::Layer::onExit();
    if (touchListener) {
        // The dispatcher may have dropped the listener already, so it is asked to remove only one
        // that is still registered. The layer's own reference is given up either way.
        if (touchListener->isRegistered()) getEventDispatcher()->removeEventListener(touchListener);
        touchListener->release();
        touchListener = nullptr;
    }
    FlurryAnalytics::endTimedEvent("REWARD duration");
    zl::BackKeyController::shared()->removeDelegate(this);
    if (soundEnabled()) zl::SoundsController::shared()->playBackgroundMusic("sounds/bg.mp3", true);
    // Empties the whole texture cache, not just this scene's images, so later scenes load their
    // pictures again.
    engine::TextureCache::getInstance()->removeAllTextures();
}

void MainGame2::prepareItems() {
    const engine::Rect v = visible();
    engine::Sprite* normal = engine::Sprite::create("selectLevel/freepaint.png");
    engine::Sprite* pressed = engine::Sprite::create("selectLevel/freepaint-hover.png");
    engine::Sprite* locked = engine::Sprite::create("selectLevel/freepaint-locked.png");
    if (normal) {
        auto* button = zl::MenuItemSprite::create(normal, pressed, locked,
                                                  [this](engine::Ref* sender) { goToCrazyEggCallback(sender); });
        button->setScale(0.52f);
        button->setAnchorPoint({1.f, 0.f});
        // With the anchor at the lower right corner, this puts the button's right edge 20 units
        // left of the visible area, so it starts off screen.
        button->setPosition(v.getMinX() - 20, v.getMinY() + 20);
        button->setEnabled(LevelManager::shared()->isLevelCompleted(kFreePaintLevel));
        button->retain();
        freePaintButton = button;
    }
    // Without a sticker there is no present, and gift stays null. The later steps read that as the
    // signal to move on without one.
    if (!sticker) return;
    gift = Gift::create("gift_0.png", [this] { giftUnwrapped(); });
    if (gift) {
        gift->retain();
        gift->setPosition(v.getMidX(), v.getMidY());
    }
    if (freePaintButton) {
        freePaintButton->setTag(kButtonTag);
        // The lower right corner is where the sticker's flight ends, so the button has to be moved
        // there when a present is due.
        freePaintButton->setPosition(v.getMaxX() - 20, v.getMinY() + 20);
    }
}

// showGiftWithDelay sets showCallback, so it has to run before the preloader is given that
// pointer.
void MainGame2::runAnimation() {
    playEffect("sounds/bonus-effect.mp3");
    showGiftWithDelay();
    Preloader::shared()->preload(this, showCallback, birds);
}

// Decides who ends the visit. With a present the callback is null and the sticker's flight leads
// on; without one the callback is goNext, and the button, which has no parent yet, is given up.
void MainGame2::showGiftWithDelay() {
    if (gift) {
        FlurryAnalytics::logEvent("gift");
        runAction(engine::Sequence::create(engine::DelayTime::create(kGiftDelaySeconds),
                                           engine::CallFunc::create([this] { showGift(); })));
        showCallback = nullptr;
    } else {
        FlurryAnalytics::logEvent("next");
        if (freePaintButton) {
            freePaintButton->release();
            freePaintButton = nullptr;
        }
        showCallback = static_cast<void (engine::Ref::*)()>(&MainGame2::goNext);
    }
}

// The present becomes a child only here, after the delay, and starts fully transparent so that the
// fade has something to do.
void MainGame2::showGift() {
    if (!gift) return;
    gift->setOpacity(0);
    addChild(gift, 0);
    gift->fadeIn(1.f);
}

void MainGame2::giftUnwrapped() {
    if (!sticker || !gift) return;
    const engine::Rect v = visible();
    if (engine::Sprite* remains = engine::Sprite::create("gift_part.png")) {
        remains->setPosition(v.getMidX(), v.getMidY());
        addChild(remains, 0, kRemainsTag);
    }
    // Without its picture the sticker still makes its way, unseen.
    MyClickableSprite* item = MyClickableSprite::create(sticker->path, false);
    if (!item) item = MyClickableSprite::create(false);
    const engine::Vec2 at = gift->getPosition();
    item->setPosition(at);
    addChild(item, 1, MyClickableSprite::kClickableTag);
    // Raises the present above the sticker, which sits at depth 1, so the sticker comes out from
    // behind it.
    reorderChild(gift, 2);

    // The sticker first rises 100 units and rests, so the curve starts exactly at its first
    // control point. It bends towards the upper right corner and ends 100 units in from the lower
    // right one. The jingle plays after 1 + 1 + 3 = 5 seconds, and the visit ends 1.5 seconds
    // later, at 6.5.
    engine::BezierConfig flight;
    flight.controlPoint_1 = {at.x, at.y + 100};
    flight.controlPoint_2 = {v.getMaxX(), v.getMaxY()};
    flight.endPosition = {v.getMaxX() - 100, v.getMinY() + 100};
    item->runAction(engine::Sequence::create(
        engine::MoveBy::create(1.f, {0.f, 100.f}), engine::DelayTime::create(1.f), engine::BezierTo::create(3.f, flight),
        engine::CallFunc::create([this] { playJingle(); }), engine::DelayTime::create(1.5f),
        engine::CallFunc::create([this] { goNextWithGiftDestroy(); })));

    // The button joins the scene only now, inside a menu that lets it be tapped while the sticker
    // is still flying.
    if (freePaintButton) {
        zl::MMenu* menu = zl::MMenu::create();
        menu->setPosition(engine::Vec2::ZERO);
        menu->addChild(freePaintButton);
        addChild(menu);
        freePaintButton->setEnabled(LevelManager::shared()->isLevelCompleted(kFreePaintLevel));
        freePaintButton->runAction(engine::Sequence::create(
            engine::MoveTo::create(2.f, {v.getMaxX() - 20, v.getMinY() + 20}),
            engine::CallFunc::create([this] { enableIcon(); })));
    }
}

void MainGame2::playJingle() { playEffect("sounds/spadnuti-objektu-do-ikony.mp3"); }

void MainGame2::enableIcon() {
    if (freePaintButton && LevelManager::shared()->isLevelCompleted(kFreePaintLevel)) freePaintButton->setEnabled(true);
}

// Can run more than once, as both pointers are nulled. The present is also a child of the layer,
// so releasing it here drops one reference and hiding it takes it off the screen.
void MainGame2::destroyGift() {
    if (gift) {
        gift->setVisible(false);
        gift->release();
        gift = nullptr;
    }
    if (freePaintButton) {
        freePaintButton->release();
        freePaintButton = nullptr;
    }
    removeChildByTag(kRemainsTag);
}

// The clean-up runs even when the button has already claimed the exit; goNext then returns without
// doing anything.
void MainGame2::goNextWithGiftDestroy() {
    destroyGift();
    goNext();
}

// Shared by goNext and goToCrazyEggCallback. The flag is not reset, so a layer can leave once.
bool MainGame2::startLeaving() {
    if (leaving) return false;
    leaving = true;
    return true;
}

void MainGame2::goNext() {
    if (!startLeaving()) return;
    engine::log("Curr level %i", level);
    zl::SoundsController::shared()->stopBackgroundMusic();
    if (level == kLastLevel) {
        // The video's end comes from the Java side; the scene waits for it.
        retain();
        // The callback uses this layer after the video, so the extra reference taken above must
        // last until it has run.
        zl::NativeManager::shared()->playVideo(
            "bonus",
            [this] {
                // Goes straight to the selection, because goNext has already claimed the exit and
                // a second startLeaving would refuse. The release comes last, since the delayed
                // change is started on this layer.
                goToSelectScene();
                release();
            },
            false, false, false, false);
    } else {
        goToNextScene();
    }
}

void MainGame2::goToNextScene() {
    Preloader::shared()->setMotherVisible(false);
    if (level == kUnlimited) goToInfitityScene();
    else goToNextLevel();
}

// The factory is called only when the delay is over, so the next scene is not built while this one
// still has half a second to run. The slide then takes another half second.
void MainGame2::replaceAfterDelay(std::function<engine::Scene*()> next) {
    runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveDelay), engine::CallFunc::create([next] {
                                           zl::NativeManager::shared()->replaceScene(
                                               engine::TransitionSlideInL::create(kSlideSeconds, next()), 0);
                                       })));
}

void MainGame2::goToNextLevel() {
    replaceAfterDelay([] { return MainGame::scene({}); });
}

void MainGame2::goToInfitityScene() {
    replaceAfterDelay([] { return InfinityScene::scene({}); });
}

void MainGame2::goToSelectScene() {
    replaceAfterDelay([] { return SelectLevelScene2::scene(false); });
}

void MainGame2::goToCrazyEggCallback(engine::Ref*) {
    if (!startLeaving()) return;
    // Stops the button's move, and with it the enableIcon call at its end, once the player has
    // chosen to leave.
    if (freePaintButton) freePaintButton->stopAllActions();
    playEffect("zlsounds/click.mp3");
    FlurryAnalytics::logEvent("CRAZY EGG_reward click");
    replaceAfterDelay([] { return Freeplay::scene(); });
}

void MainGame2::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    // Kept from an older layout: the tap is tested and nothing follows.
    (void)engine::Rect(459, 158, 473, 345).containsPoint(touches.front()->getLocation());
}
