/*
 * Runs the endless egg-painting mode: it deals a random level, lets the player paint the big egg,
 * hatches a chick once the egg matches, and goes on to another egg or the reward scene. Most steps
 * are chained by action sequences: onEnter builds them, the end of the transition starts the
 * bird's flight, sendBirdInEnd drops the egg, and checkEgg leads to levelDone. The last entry of
 * levels is the current one, so readLevels must run before either egg is made. controlDisabled
 * blocks painting and checking between eggs, and leaving_ lets a single scene change go ahead.
 */
#include "game/InfinityScene.h"

#include <cstdint>
#include <cstdlib>

#include "QMAPlayer/QMACore.h"
#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Boxed.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "game/Bird.h"
#include "game/ChameleonBird.h"
#include "game/Duster.h"
#include "game/Egg.h"
#include "game/EggChecker.h"
#include "game/EggCreator.h"
#include "game/EggSceneSteps.h"
#include "game/LevelManager.h"
#include "game/MainGame2.h"
#include "game/MenuScene.h"
#include "game/MyDialog.h"
#include "game/Paint.h"
#include "game/Preloader.h"
#include "game/SelectLevelScene2.h"
#include "game/SoundQueue.h"
#include "game/Util.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "ui/CallFunc.h"
#include "ui/ContextMenu.h"
#include "ui/MMenu.h"
#include "ui/MenuItemImage.h"

namespace {

constexpr const char* kBackground = "pozadi-game.png";
constexpr const char* kBackgroundMask = "pozadi-game-maska.png";
constexpr const char* kIdleKey = "InfinityScene.checkIdle";

struct Screen {
    engine::Vec2 centre;
    engine::Vec2 top;
};

Screen screen() {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {{origin.x + size.width / 2.f, origin.y + size.height / 2.f},
            {origin.x + size.width / 2.f, origin.y + size.height}};
}

double millis(const WallClockDate& date) {
    // The integer division drops the part below a millisecond: 12 s and 345678 microseconds give
    // 12345.
    return static_cast<double>(date.seconds) * 1000.0 + static_cast<double>(date.microseconds / 1000);
}

zl::CallFunc* call(std::function<void()> fn) { return zl::CallFunc::create(std::move(fn)); }

void playEffect(const char* file) { (void)zl::SoundsController::shared()->playEffect(file); }

void retinaScale(engine::Node* node) {
    // setScale sets the scale rather than multiplying it, so calling this again on the same node
    // does no harm.
    if (node && zl::Shared::isRetina()) node->setScale(2.f);
}

// The wall clock in milliseconds, wrapped to 32 bits as the seed always was.
long seedFromClock() {
    const WallClockDate now;
    const auto ms = static_cast<uint32_t>(static_cast<uint64_t>(now.seconds) * 1000u +
                                          static_cast<uint64_t>(now.microseconds / 1000));
    // Read as signed, the seed can be negative: 3000000000 ms becomes -1294967296.
    return static_cast<long>(static_cast<int32_t>(ms));
}

} // namespace

// ------------------------------------------------------------------ creation

engine::Scene* InfinityScene::scene(const std::vector<BirdColor>& birds) {
    InfinityScene* layer = create();
    if (!layer) return nullptr;
    // Both the birds and the first level must be in place before the scene is run, because onEnter
    // builds the eggs from the level.
    layer->birds = birds;
    layer->readLevels();
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

InfinityScene* InfinityScene::create() {
    auto* layer = new InfinityScene();
    layer->counter = 0;
    layer->lastActivity = WallClockDate();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

InfinityScene::~InfinityScene() {
    // Balances the retain in init; the null test covers a layer deleted after init failed.
    if (soundQueue) soundQueue->release();
    // onExit normally releases the listener and clears the pointer; this serves a layer destroyed
    // without leaving the stage.
    if (touchListener_) touchListener_->release();
}

bool InfinityScene::init() {
    if (!zl::GameScene::init()) return false;
    soundQueue = SoundQueue::create();
    if (!soundQueue) return false;
    soundQueue->retain();
    return true;
}

LevelDesc* InfinityScene::randomLevel() {
    LevelDesc* level = LevelDesc::create();
    const long count = static_cast<long>(GamePalette.size());
    // Types run from 0 to 11.
    level->type = static_cast<int>(lrand48() % 12);
    engine::log("type %i ", level->type);
    // Only neighbours in the draw must differ: b is redrawn until it is not a, and d until it is
    // not b, so 2, 5, 2 is a valid result with the first and third colours alike. GamePalette
    // needs at least two entries, since with one the redraw would never end.
    const long a = lrand48() % count;
    long b = lrand48() % count;
    while (b == a) b = lrand48() % count;
    long d = lrand48() % count;
    while (d == b) d = lrand48() % count;
    level->color1 = GamePalette[static_cast<size_t>(a)];
    level->color2 = GamePalette[static_cast<size_t>(b)];
    level->color3 = GamePalette[static_cast<size_t>(d)];
    return level;
}

void InfinityScene::readLevels() {
    // Reseeds for each level. The idle and painting reactions draw from the same lrand48 sequence.
    srand48(seedFromClock());
    levels.pushBack(randomLevel());
}

SoundQueue* InfinityScene::getSoundQueue() { return soundQueue; }

Egg* InfinityScene::createBigEgg(const engine::Vec2& at) {
    // Without a level there is no type to build from, and callers must cope with a null egg.
    if (levels.empty()) return nullptr;
    Egg* egg = Egg::create(levels.back()->type);
    if (!egg) return nullptr;
    egg->setPosition(at);
    egg->setTag(kEggTag);
    // A new egg takes over the current control state, so one made while control is off cannot be
    // painted until enableControl(true).
    egg->enabled = !controlDisabled;
    egg->addListener(this, [this] { onEggPaint(); });
    egg->paintStartCallback = [this](engine::Ref* part) { onEggPaintEnd(part); };
    addChild(egg, 1);
    eggOnScreen = true;
    return egg;
}

void InfinityScene::pointToolsAtEgg() {
    // Must follow each replacement of bigEgg, because the pots and the cloth were given the
    // previous egg as their target.
    for (Paint* tool : {yellowPot, bluePot, redPot, static_cast<Paint*>(duster)})
        if (tool) tool->updateListener(bigEgg);
}

void InfinityScene::birdClip(int clip) {
    if (bird) (void)bird->runAnimation(clip);
}

// ------------------------------------------------------------------ building

void InfinityScene::loadScene() {
    const Screen s = screen();
    const float cx = s.centre.x;
    const float cy = s.centre.y;

    background = engine::Sprite::create(kBackground);
    if (background) {
        retinaScale(background);
        background->setPosition(s.centre);
        addChild(background, 0);
    }

    bigEgg = createBigEgg({cx, s.top.y});
    if (bigEgg) {
        // The height is known only once the egg exists, so the position is corrected here. Half
        // its height above the top edge, a centre-anchored egg hangs just out of view: with the
        // edge at 768 and a height of 300 it sits at 918.
        bigEgg->setPositionY(s.top.y + bigEgg->getContentSize().height / 2.f);
        bigEgg->setVisible(false);
    }

    // A pot selected in an earlier scene must not paint this scene's egg.
    Paint::id = -1;
    // The pots and the cloth take bigEgg as their listener, so it has to be created first.
    eggscene::addPots(this, bigEgg, 16, yellowPot, bluePot, redPot);
    duster = Duster::create();
    if (duster) {
        duster->addListener(bigEgg, &Egg::collize);
        duster->setPosition(cx + 250.f, cy + 200.f);
        addChild(duster, 15);
    }

    bird = Bird::create();
    if (bird) {
        // The start lies above the screen: with the origin at 0 and a height of 768, cy is 384 and
        // the bird waits at 1173, 405 above the top edge. birdInAction brings it down to cy + 28,
        // which is 412.
        bird->setPosition(cx - 311.f, 2.f * cy + 405.f);
        bird->setVisible(false);
        addChild(bird, 11);
    } else {
        engine::log("unlimited mode: no mother bird");
    }

    const float bx = cx - 311.f;
    const engine::Size bs = bird ? bird->getContentSize() : engine::Size();
    bubbleThreeAt_ = engine::Vec2(bx + bs.width / 6.f + 80.f, bx + bs.height / 2.f + 55.f);
    bubbleOne = engine::Sprite::create("bublina-01.png");
    if (bubbleOne) {
        bubbleOne->setPosition(bx + bs.width / 6.f, bx + bs.height / 2.f - 40.f);
        bubbleOne->setVisible(false);
        addChild(bubbleOne, 10);
    }
    bubbleThree = engine::Sprite::create("bublina-03.png");
    if (bubbleThree) {
        bubbleThree->setPosition(bubbleThreeAt_);
        bubbleThree->setVisible(false);
        addChild(bubbleThree, 10);
    }
    // Comes after bubbleThreeAt_ is computed, since the small egg is placed there, inside the
    // third bubble.
    prepareSmallEgg();
}

void InfinityScene::onEnter() {
    zl::GameScene::onEnter();
    touchListener_ = engine::EventListenerTouchAllAtOnce::create();
    // Keeps the listener alive for as long as the member points to it; onExit removes and releases
    // it.
    touchListener_->retain();
    touchListener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesBegan(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    setTouchEnabled(true);

    // The number of the egg now being painted, one above the stored count. levelDone stores this
    // number when the egg is finished.
    counter = LevelManager::getInfinityCounter() + 1;

    loadScene();
    contextMenu = zl::ContextMenu::create();
    if (contextMenu) {
        contextMenu->addButton(zl::ContextMenu::Home, [this](engine::Ref*) { backPressed(); });
        contextMenu->addButton(zl::ContextMenu::Sound, [this](engine::Ref*) { muteFlurryCallback(); });
        contextMenu->addButton(zl::ContextMenu::Help, [this](engine::Ref* sender) { menuCallback(sender); });
        addChild(contextMenu, kContextMenuZ);
    }
    // Needs the egg and tools from loadScene. Control stays off until sendBirdInEnd, and the
    // buttons stay hidden until the egg's entrance is over.
    enableControl(false);
    enableButtons(false);

    const Screen s = screen();
    const float cx = s.centre.x;
    const float cy = s.centre.y;
    arrowMenu = zl::MMenu::create();
    arrowMenu->setPosition(0.f, 0.f);
    addChild(arrowMenu, 10);
    if (auto* arrow = zl::MenuItemImage::create("right.png", "right-hover.png",
                                                [this](engine::Ref* sender) { menuUpDownCallback(sender); })) {
        const float eggHeight = bigEgg ? bigEgg->getContentSize().height : 0.f;
        // With cy at 384 and an egg 300 high, the arrow sits at 384 + 150 + 120 = 654.
        arrow->setPosition(cx + arrow->getContentSize().width / 2.f, cy + eggHeight / 2.f + 120.f);
        // The enableButtons(false) above ran before forwardArrow was set, so the arrow is hidden
        // separately.
        arrow->setVisible(false);
        arrowMenu->addChild(arrow);
        forwardArrow = arrow;
    }

    // These sequences are built once and run later, so the members hold them until onExit resets
    // them. Their callbacks capture this layer.
    birdInAction.reset(engine::Sequence::create(engine::MoveTo::create(kBirdFlight, {cx - 311.f, cy + 28.f}),
                                                call([this] { sendBirdInEnd(); })));
    const float birdX = bird ? bird->getPositionX() : cx - 311.f;
    const float birdH = bird ? bird->getContentSize().height : 0.f;
    // The bird ends two thirds of its height above the top edge, and only then does the scene
    // change begin.
    birdOutAction.reset(engine::Sequence::create(engine::MoveTo::create(0.5f, {birdX, s.top.y + birdH * 2.f / 3.f}),
                                                 call([this] { changeScene(); })));
    auto* move = engine::MoveTo::create(1.f, {cx, cy + 25.f});
    eggInMove.reset(move);
    // Timeline from the start of the drop: the egg lands at 1 s and the background changes, the
    // bubbles start at 1.3 s, and the buttons come at 3.3 s. MoveTo has a fixed target, so the
    // same sequence serves each later egg.
    eggInAction.reset(engine::Sequence::create(move, call([this] { changeBg(); }), engine::DelayTime::create(0.3f),
                                               call([this] { showAllBubbles(); }), engine::DelayTime::create(2.f),
                                               call([this] { enableButtonsToTrue(); })));
    // The bubbles and the small egg appear at 0, 0.4 and 0.8 s; the sequence below takes them away
    // in the opposite order.
    showBubblesAction.reset(engine::Sequence::create(call([this] { showBubbleOne(); }), engine::DelayTime::create(0.4f),
                                                     call([this] { showBubbleThree(); }),
                                                     engine::DelayTime::create(0.4f),
                                                     call([this] { showSmallEgg(); })));
    hideBubblesAction.reset(engine::Sequence::create(call([this] { hideSmallEgg(); }), engine::DelayTime::create(0.4f),
                                                     call([this] { hideBubbleThree(); }),
                                                     engine::DelayTime::create(0.4f),
                                                     call([this] { hideBubbleOne(); })));
}

void InfinityScene::onEnterTransitionDidFinish() {
    zl::GameScene::onEnterTransitionDidFinish();
    zl::BackKeyController::shared()->addDelegate(static_cast<zl::BackKeyDelegate*>(this), kBackPriority);
    // Remembers that the delegate was added, so that onExit takes it off only if the transition
    // got this far.
    registered_ = true;
    // Time spent in the transition must not count as idling.
    lastActivity = WallClockDate();
    schedule([this](float dt) { checkIdle(dt); }, kIdleInterval, kIdleKey);
    if (bird) bird->setVisible(true);
    if (bigEgg) bigEgg->setVisible(true);
    sendBirdIn();
}

void InfinityScene::onExitTransitionDidStart() { zl::GameScene::onExitTransitionDidStart(); }

void InfinityScene::onExit() {
    unschedule(kIdleKey);
    for (auto* action : {&birdInAction, &birdOutAction, &eggInMove, &eggInAction, &showBubblesAction,
                         &hideBubblesAction})
        action->reset();
    zl::GameScene::onExit();
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
    if (registered_) {
        zl::BackKeyController::shared()->removeDelegate(static_cast<zl::BackKeyDelegate*>(this));
        registered_ = false;
    }
}

// ------------------------------------------------------------------ controls

void InfinityScene::enableControl(bool on) {
    // Kept as state as well as passed on: createBigEgg copies it to new eggs, and checkEgg does
    // nothing while it is set.
    controlDisabled = !on;
    if (bigEgg) bigEgg->enabled = on;
    for (Paint* tool : {yellowPot, bluePot, redPot, static_cast<Paint*>(duster)})
        if (tool) tool->setEnabled(on);
}

void InfinityScene::enableButtons(bool on) {
    // The Home button is not touched here, so the player can leave even while the other buttons
    // are hidden.
    if (forwardArrow) forwardArrow->setVisible(on);
    if (contextMenu) {
        contextMenu->setButtonVisible(zl::ContextMenu::Sound, on);
        contextMenu->setButtonVisible(zl::ContextMenu::Help, on);
    }
}

// ------------------------------------------------------------------ arrival

void InfinityScene::sendBirdIn() {
    if (bird) {
        // The sequence itself calls sendBirdInEnd when the flight is over.
        if (birdInAction) bird->runAction(birdInAction.get());
        birdClip(0);
    } else {
        // Without the mother the controls still come once her flight would have ended.
        runAction(engine::Sequence::create(engine::DelayTime::create(kBirdFlight), call([this] { sendBirdInEnd(); })));
    }
    playEffect("sounds/effect-prilet.mp3");
}

void InfinityScene::sendBirdInEnd() {
    if (bird) {
        bird->setRepeat(false);
        bird->play(471, 483);
    }
    // Reached after the first flight and again from initNewLevel for later eggs, when the bird is
    // already in place. bigEgg must be set by then, or nothing drops and the bubbles never open.
    enableControl(true);
    birdClip(7);
    playEffect("sounds/effect-koukanahoru.mp3");
    if (bigEgg && eggInAction) bigEgg->runAction(eggInAction.get());
}

void InfinityScene::changeBg() {
    if (background) {
        (void)background->setTexture(kBackgroundMask);
        retinaScale(background);
        // Depth 5 puts the masked background in front of the egg at 1 and behind the bubbles at
        // 10, the bird at 11 and the cloth at 15.
        reorderChild(background, 5);
    }
    if (bigEgg) reorderChild(bigEgg, 1);
}

void InfinityScene::changeBgBack() {
    if (background) {
        (void)background->setTexture(kBackground);
        retinaScale(background);
        reorderChild(background, 5);
    }
    if (eggOnScreen && bigEgg) {
        // An egg still waiting above the top edge is hidden; one already in view stays visible.
        if (bigEgg->getPositionY() > screen().top.y) bigEgg->setVisible(false);
        bigEgg->stopFilling();
    }
    // Used up by the next initNewLevel, which then creates its egg invisible.
    hideNextEgg = true;
}

void InfinityScene::prepareSmallEgg() {
    // Any earlier small egg is removed first, so there is one at most. If none can be made,
    // checkEgg treats the egg as unsolved.
    if (smallEgg) {
        smallEgg->removeFromParent();
        smallEgg = nullptr;
    }
    if (levels.empty()) return;
    smallEgg = EggCreator::shared()->createSmallEgg(levels.back());
    if (!smallEgg) return;
    smallEgg->setPosition(bubbleThreeAt_);
    smallEgg->setVisible(false);
    addChild(smallEgg, 10);
}

void InfinityScene::showBubbleOne() {
    if (bubbleOne) bubbleOne->setVisible(true);
}

void InfinityScene::hideBubbleOne() {
    if (bubbleOne) bubbleOne->setVisible(false);
}

void InfinityScene::showBubbleThree() {
    if (bubbleThree) bubbleThree->setVisible(true);
    playEffect("sounds/pop-popu.mp3");
}

void InfinityScene::hideBubbleThree() {
    if (bubbleThree) bubbleThree->setVisible(false);
}

void InfinityScene::showSmallEgg() {
    if (smallEgg) smallEgg->setVisible(true);
}

void InfinityScene::hideSmallEgg() {
    if (smallEgg) {
        // The small egg is removed rather than hidden, so prepareSmallEgg has to make another
        // before the bubbles open again.
        smallEgg->removeFromParent();
        smallEgg = nullptr;
    }
}

void InfinityScene::showAllBubbles() {
    birdClip(2);
    if (showBubblesAction) runAction(showBubblesAction.get());
}

void InfinityScene::hideAllBubbles() {
    if (hideBubblesAction) runAction(hideBubblesAction.get());
}

// ------------------------------------------------------------------ reactions

void InfinityScene::onEggPaint() {
    engine::log("onEggPaint");
    // An even draw plays clip 8, an odd one clip 9.
    birdClip(lrand48() % 2 == 0 ? 8 : 9);
    playEffect("sounds/nabarveni-vajicka.mp3");
}

void InfinityScene::onEggPaintEnd(engine::Ref* part) {
    engine::Color3B colour = engine::Color3B::BLACK;
    auto* boxed = dynamic_cast<engine::BoxedInteger*>(part);
    // Parts are numbered from 1 and colours from 0: part 2 takes newColors[1]. Anything that is
    // not a boxed number from 1 to 3 leaves the colour black.
    if (boxed && bigEgg && boxed->getValue() >= 1 && boxed->getValue() <= 3)
        colour = bigEgg->newColors[boxed->getValue() - 1];
    soundQueue->enqueSoundForColor(colour);
}

void InfinityScene::checkIdle(float) {
    const WallClockDate now;
    const double elapsed = millis(now) - millis(lastActivity);
    engine::log("checkIdle %f", elapsed);
    // lastActivity is renewed by checkEgg, by the end of the transition and by an idle reaction.
    // Touches alone do not renew it.
    if (elapsed <= kIdleMillis) return;
    const long r = lrand48() % 3;
    engine::log("rand %d ", static_cast<int>(r));
    switch (r) {
    case 0:
        birdClip(4);
        playEffect("sounds/effect-stoji-mrka.mp3");
        break;
    case 1:
        birdClip(5);
        playEffect("sounds/skrabani.mp3");
        break;
    default:
        birdClip(6);
        break;
    }
    // Starts the wait again, so the bird does not react on each following timer call.
    lastActivity = WallClockDate();
}

void InfinityScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || touches.front()->getID() > 0) return;
    // Covers x from 395 to 638 and y from 592 to 818. A tap here is only reported; play does not
    // change.
    const engine::Rect bubble(395.f, 592.f, 243.f, 226.f);
    if (bubble.containsPoint(touches.front()->getLocation())) FlurryAnalytics::logEvent("Bubble_unlimited click");
}

// ------------------------------------------------------------------ the flow

void InfinityScene::checkEgg() {
    // A solved egg turns control off below, so further calls during the 2 s wait stop here and
    // levelDone is queued once.
    if (controlDisabled) return;
    engine::log("check egg");
    lastActivity = WallClockDate();
    const bool solved = !levels.empty() && bigEgg && smallEgg &&
                        EggChecker::shared()->checkEgg(bigEgg, smallEgg, levels.back());
    engine::log("check levelDone %d", solved ? 1 : 0);
    // Runs for solved and unsolved eggs alike, before the early return.
    eggscene::hintTheCloth(duster, bigEgg, smallEgg);
    if (!solved) return;
    enableControl(false);
    enableButtons(false);
    runAction(engine::Sequence::create(engine::DelayTime::create(2.f), call([this] { levelDone(); })));
}

void InfinityScene::levelDone() {
    // The finished egg's number is stored before counter moves on to the next.
    LevelManager::shared()->setInfinityCounter(counter);
    counter = counter + 1;
    engine::log("counter %i", counter);
    enableControl(false);
    enableButtons(false);
    playEffect("sounds/odmena.mp3");
    birdClip(Bird::kJoyClip);

    // Tests the number already increased: finishing egg 4 makes counter 5 and brings the reward,
    // while finishing egg 5 makes it 6 and play goes on. The result is captured by value for use
    // about 5 s later.
    const bool reward = counter % 5 == 0;
    // The closure holds its own reference, which keeps the boxed number alive until the sequence
    // gets to it.
    Retained<engine::BoxedInteger> rest(engine::BoxedInteger::create(counter % 5));
    // Cracks show at 0 s, the egg goes at 1.5, the chick moves at 1.9 and comes to the front at
    // 2.6, the bubbles close from 4.1, and the next step follows at 5.1. The chick must be made by
    // sendEggAway before playAnimation. Closing takes 0.8 s, so it ends inside the last 1 s wait,
    // before new bubbles are needed.
    runAction(engine::Sequence::create(
        call([this] { sendEggCrock(); }), engine::DelayTime::create(1.5f),
        call([this, rest] { sendEggAway(rest.get()); }), engine::DelayTime::create(0.4f),
        call([this] { playAnimation(); }), engine::DelayTime::create(0.7f), call([this] { sendEggCrock2(); }),
        engine::DelayTime::create(1.5f), call([this] { hideAllBubbles(); }), engine::DelayTime::create(1.0f),
        call([this, reward] {
            if (reward) {
                engine::log("all done");
                preloadNextScene();
            } else {
                initNewLevel();
            }
        })));
}

void InfinityScene::sendEggCrock() {
    const Screen s = screen();
    playEffect("sounds/egg-break.mp3");
    if (crack) crack->removeFromParent();
    crack = engine::Sprite::create();
    crack->setPosition(s.centre.x - 3.f, s.centre.y);
    addChild(crack, 10, kCrackTag);
    // The preloader's action is shared, so a clone is run: an action instance serves one target at
    // a time.
    if (engine::Action* animation = Preloader::shared()->getCrackAction(0)) crack->runAction(animation->clone());
    retinaScale(crack);
}

void InfinityScene::sendEggAway(engine::Ref*) {
    const Screen s = screen();
    if (crack) crack->setVisible(false);
    // The masked background is replaced by the plain one. If the image does not load, the present
    // one stays.
    if (auto* fresh = engine::Sprite::create(kBackground)) {
        retinaScale(fresh);
        fresh->setPosition(s.centre);
        if (background) background->removeFromParent();
        // Depth -1 leaves room for the chick at 0, behind the fading egg at 1.
        addChild(fresh, -1);
        background = fresh;
    }

    // Read now, while the egg still exists; the chick and the birds list both use these colours.
    const BirdColor colours = eggscene::coloursOfParts(bigEgg);
    if (bigEgg) {
        Egg* egg = bigEgg;
        egg->fadeOutEgg(call([this, egg] {
            // By the end of the fade bigEgg may already be another egg. Comparing pointers keeps
            // the new one from being destroyed.
            if (egg == bigEgg) destroyEgg();
        }));
    }

    if (chick) chick->removeFromParent();
    chick = eggscene::makeChick(kChickFile, colours, [this] { destroyBirdie(); });
    if (chick) {
        chick->setPosition(s.centre);
        addChild(chick, 0, kChickTag);
    } else {
        engine::log("unlimited mode: no chick to hatch");
    }
    // Recorded even when no chick could be made, because toNextScene passes the list to the reward
    // scene.
    birds.push_back(colours);
    playEffect("sounds/mlade-without-egg.mp3");
}

void InfinityScene::playAnimation() {
    if (chick) chick->play(0, QMA::Core::ANIM_SEEK_END);
}

void InfinityScene::sendEggCrock2() {
    if (crack) {
        crack->removeFromParent();
        crack = nullptr;
    }
    // Depth 20 lifts the chick above the bird, the cloth and the pots.
    if (chick) reorderChild(chick, 20);
}

void InfinityScene::destroyEgg() {
    if (!bigEgg) return;
    bigEgg->setVisible(false);
    eggOnScreen = false;
    bigEgg->removeFromParent();
    bigEgg = nullptr;
}

void InfinityScene::destroyBirdie() {
    if (!chick) return;
    ChameleonBird* done = chick;
    // Cleared before the node is removed, so a second call on the way ends at the null test above.
    chick = nullptr;
    done->setCallback(nullptr);
    done->removeFromParent();
}

void InfinityScene::initNewLevel() {
    // Comes first because both eggs below are made from the newest level.
    readLevels();
    if (bigEgg) {
        eggOnScreen = false;
        bigEgg->removeFromParent();
        bigEgg = nullptr;
    }
    const Screen s = screen();
    bigEgg = createBigEgg({s.centre.x, s.top.y});
    if (bigEgg) {
        bigEgg->setPositionY(s.top.y + bigEgg->getContentSize().height / 2.f);
        if (hideNextEgg) {
            bigEgg->setVisible(false);
            hideNextEgg = false;
        }
    }
    // Starts the drop before the small egg is made. That works because the small egg is not shown
    // until 1 + 0.3 + 0.8 = 2.1 s later, long after this method has returned.
    sendBirdInEnd();
    prepareSmallEgg();
    pointToolsAtEgg();
}

void InfinityScene::initNewEgg() {
    engine::log("new egg");
    readLevels();
    if (bigEgg) {
        eggOnScreen = false;
        bigEgg->removeFromParent();
        bigEgg = nullptr;
    }
    const Screen s = screen();
    // A skipped egg is replaced in place, at the point where the drop would end. There is no
    // entrance, the small egg shows at once, and counter does not move.
    bigEgg = createBigEgg({s.centre.x, s.centre.y + 25.f});
    prepareSmallEgg();
    if (smallEgg) smallEgg->setVisible(true);
    pointToolsAtEgg();
}

void InfinityScene::preloadNextScene() { toNextScene(); }

void InfinityScene::toNextScene() {
    if (leaving_) return;
    engine::Scene* reward = MainGame2::scene(-1, true, birds);
    if (!reward) {
        // Without a reward scene the mode goes on with the next egg.
        engine::log("unlimited mode: no reward scene");
        initNewLevel();
        return;
    }
    // Claimed only once the reward scene exists; with the claim made earlier, the fallback above
    // would leave the player unable to go back.
    claimLeave();
    // The new scene belongs to nobody during the half second wait, so the closure keeps a
    // reference to it.
    Retained<engine::Scene> next(reward);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), call([next] {
        zl::NativeManager::shared()->replaceScene(next.get(), kSceneCode);
    })));
}

// ------------------------------------------------------------------ help, sound, arrow

void InfinityScene::menuCallback(engine::Ref*) {
    FlurryAnalytics::logEvent("TUTORIAL_unlimited click");
    MyDialog::Items items;
    if (auto* close = zl::MenuItemImage::create("tutorial/krizek.png", "tutorial/krizek-hover.png",
                                                [this](engine::Ref* sender) { onCloseCallback(sender); })) {
        close->setAnchorPoint({1.f, 1.f});
        close->setPosition(480.f, 340.f);
        items.pushBack(close);
    }
    MyDialog* dialog = MyDialog::dialogWithArray(items, screen().centre, "tutorial/eggs-help-maingame.png",
                                                 engine::Color4B(33, 35, 36, 200), false);
    if (dialog) {
        // Set whether or not the cross image loaded, so the dialog does not depend on the cross to
        // report being closed.
        dialog->outsideTapCallback = [this](bool outside) { onTutorialCallbackClick(outside); };
        addChild(dialog, kHelpDialogZ, kHelpDialogTag);
        dialog->show(true);
    }
    if (bird) {
        // Has to be read before pause, so that closing the help restarts only a bird that was
        // moving.
        birdWasPlaying_ = bird->isPlaying();
        bird->pause();
    }
}

void InfinityScene::onTutorialCallbackClick(bool outside) {
    if (outside) {
        FlurryAnalytics::logEvent("TUTORIAL_unlimited click", "TUTORIAL_unlimited click",
                                  "Outside pop-up_tutorial click", false);
    } else {
        FlurryAnalytics::logEvent("TUTORIAL_unlimited click", "TUTORIAL_unlimited click", "X_tutorial click", false);
        playEffect("zlsounds/click.mp3");
    }
    // Both ways of closing end here. The dialog is found by its tag, and nothing is dismissed if
    // it is already gone.
    if (auto* dialog = dynamic_cast<MyDialog*>(getChildByTag(kHelpDialogTag))) dialog->dismiss();
    if (bird && birdWasPlaying_) bird->resumeAnimation();
    birdWasPlaying_ = false;
    zl::SoundsController::shared()->resumeAllEffects();
}

void InfinityScene::onCloseCallback(engine::Ref*) { onTutorialCallbackClick(false); }

void InfinityScene::muteFlurryCallback() {
    // An unset key counts as sound on. The setting is only read, to name the event: on gives MUTE,
    // off gives SOUND.
    const bool soundOn = engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", true);
    FlurryAnalytics::logEvent(soundOn ? "MUTE_unlimited click" : "SOUND_unlimited click");
}

void InfinityScene::menuUpDownCallback(engine::Ref*) {
    FlurryAnalytics::logEvent("FORWARD_unlimited click");
    playEffect("zlsounds/click.mp3");
    initNewEgg();
}

// ------------------------------------------------------------------ leaving

bool InfinityScene::claimLeave() {
    // The first caller gets true and may change the scene; later ones get false.
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

bool InfinityScene::backPressed() {
    // Serves both the back key and the Home button. While a scene change is under way the press is
    // taken but ignored.
    if (leaving_) return true;
    FlurryAnalytics::logEvent("BACK_unlimited click");
    changeBgBack();
    if (engine::Scene* next = SelectLevelScene2::scene(false)) {
        // Not claimed when the level selection cannot be built, so the player can try again.
        claimLeave();
        zl::NativeManager::shared()->replaceScene(next, kSceneCode);
    }
    return true;
}

// ------------------------------------------------------------------ what nothing runs

void InfinityScene::sendBirdAway() {
    // The flight ends in changeScene, so the move to the menu waits for the bird to be out of
    // sight.
    if (bird && birdOutAction) bird->runAction(birdOutAction.get());
    birdClip(1);
}

void InfinityScene::changeScene() {
    // Claimed before the half second delay, so a back press in that time cannot start a second
    // change.
    if (!claimLeave()) return;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), call([] {
        if (engine::Scene* menu = MenuScene::scene())
            zl::NativeManager::shared()->replaceScene(engine::TransitionSlideInL::create(0.5f, menu), kSceneCode);
    })));
}

void InfinityScene::birdLookUp() {
    birdClip(7);
    playEffect("sounds/effect-koukanahoru.mp3");
}

void InfinityScene::soundClick() {
    playEffect("zlsounds/click.mp3");
    soundOnOff();
}

void InfinityScene::soundOnOff() {
    auto* store = engine::UserDefault::getInstance();
    // The new state is the opposite of the stored one; with nothing stored yet, the first call
    // turns the sound off.
    const bool on = !store->getBoolForKey("soundEnabled", true);
    store->setBoolForKey("soundEnabled", on);
    auto* sounds = zl::SoundsController::shared();
    if (on)
        sounds->resumeBackgroundMusic();
    else
        sounds->pauseBackgroundMusic();
    store->flush();
}

void InfinityScene::changeEggTo(int type) {
    if (bigEgg) {
        eggOnScreen = false;
        bigEgg->removeFromParent();
        bigEgg = nullptr;
    }
    Egg* egg = Egg::create(type);
    if (!egg) return;
    const Screen s = screen();
    // Placed at the resting point, without a drop. The level and the small egg stay as they are,
    // so checkEgg still compares against the current level.
    egg->setPosition(s.centre.x, s.centre.y + 25.f);
    egg->setTag(kEggTag);
    egg->addListener(this, [this] { onEggPaint(); });
    egg->paintStartCallback = [this](engine::Ref* part) { onEggPaintEnd(part); };
    addChild(egg, 1);
    eggOnScreen = true;
    bigEgg = egg;
    pointToolsAtEgg();
}

void InfinityScene::enableArrow() {
    // Changes whether the arrow reacts, not whether it shows; enableButtons decides that.
    if (forwardArrow) forwardArrow->setEnabled(true);
}
