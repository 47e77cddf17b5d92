/*
 * Runs the painting levels one after another: a bird arrives, an egg drops, and an egg painted
 * like the small one in the bubble cracks and hatches a chick in its colours. onEnter builds the
 * nodes and the action sequences, whose callbacks chain arrival, bubbles, hatching and the next
 * egg. checkEgg is the gate from painting to levelDone, which goes on to another egg or, after
 * five levels, to the reward scene. The shared flags controlDisabled and leaving_ hold back
 * painting checks between eggs and a second scene change.
 */
#include "game/MainGame.h"

#include <cstdlib>

#include "QMAPlayer/QMACore.h"
#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/Debugger.h"
#include "core/KeyController.h"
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
#include "game/LevelDescManager.h"
#include "game/LevelManager.h"
#include "game/MainGame2.h"
#include "game/MenuScene.h"
#include "game/MyDialog.h"
#include "game/Paint.h"
#include "game/Preloader.h"
#include "game/SelectLevelScene2.h"
#include "game/SoundQueue.h"
#include "game/SpecialObjectsManager.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "ui/CallFunc.h"
#include "ui/ContextMenu.h"
#include "ui/MMenu.h"
#include "ui/MenuItemImage.h"
#include "ui/MenuItemSpriteBlended.h"

namespace {

constexpr const char* kBackground = "pozadi-game.png";
constexpr const char* kBackgroundMask = "pozadi-game-maska.png";
constexpr const char* kIdleKey = "MainGame.checkIdle";

// Layout points of the visible area. Its origin need not be 0,0, so screen() adds it to each
// point; with origin 0,0 and size 1024 x 768 the centre is 512,384 and the top 512,768.
struct Screen {
    engine::Vec2 centre;
    engine::Vec2 top;
    engine::Vec2 rightBottom;
};

Screen screen() {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {{origin.x + size.width / 2.f, origin.y + size.height / 2.f},
            {origin.x + size.width / 2.f, origin.y + size.height},
            {origin.x + size.width, origin.y}};
}

// The integer division drops fractions of a millisecond: 12 s and 345678 microseconds give 12345.
// Working in double keeps the product from overflowing an integer.
double millis(const WallClockDate& date) {
    return static_cast<double>(date.seconds) * 1000.0 + static_cast<double>(date.microseconds / 1000);
}

// The slot holds the action from onEnter until onExit, so a sequence can be started again for
// later levels.
engine::Action* keep(Retained<engine::Action>& slot, engine::Action* action) {
    slot.reset(action);
    return action;
}

zl::CallFunc* call(std::function<void()> fn) { return zl::CallFunc::create(std::move(fn)); }

void playEffect(const char* file) { (void)zl::SoundsController::shared()->playEffect(file); }

void retinaScale(engine::Node* node) {
    if (node && zl::Shared::isRetina()) node->setScale(2.f);
}

} // namespace

// ------------------------------------------------------------------ creation

engine::Scene* MainGame::scene(const std::vector<BirdColor>& birds) {
    auto* layer = create();
    if (!layer) return nullptr;
    // Set before the layer enters the stage; sendEggAway appends to this list and toNextScene
    // hands it to the reward scene.
    layer->birds = birds;
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

MainGame* MainGame::create() {
    auto* layer = new MainGame();
    // A layer that fails to initialise is deleted directly, as it has not been put in the
    // autorelease pool yet. The destructor copes with a sound queue that was not made.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    layer->readLevels();
    return layer;
}

MainGame::~MainGame() {
    if (soundQueue) soundQueue->release();
    // onExit already releases the listener and nulls it, so this covers a layer destroyed with the
    // listener still held.
    if (touchListener_) touchListener_->release();
}

bool MainGame::init() {
    if (!zl::GameScene::init()) return false;
    soundQueue = SoundQueue::create();
    if (!soundQueue) return false;
    // Balanced by the release in the destructor.
    soundQueue->retain();
    selectedPot = -1;
    return true;
}

void MainGame::readLevels() {
    // This is the scene's own copy, so levels appended to the shared list later do not change the
    // one being played.
    levels = LevelDescManager::shared()->getData();
    currentLevel = LevelManager::getCurrLevel();
    LevelManager::currLevel = currentLevel;
}

SoundQueue* MainGame::getSoundQueue() { return soundQueue; }

bool MainGame::hasLevel() const { return levelAt(currentLevel) != nullptr; }

const LevelDesc* MainGame::levelAt(int level) const {
    // The sign is tested first because the cast would turn a negative number into a huge one.
    // Callers take null to mean that there is no such level.
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) return nullptr;
    return levels.at(static_cast<size_t>(level));
}

Egg* MainGame::createBigEgg() {
    const LevelDesc* level = levelAt(currentLevel);
    if (!level) return nullptr;
    Egg* egg = Egg::create(level->type);
    if (!egg) {
        engine::log("level %d: no egg of type %d", currentLevel, level->type);
        return nullptr;
    }
    egg->setVisible(false);
    // Consumes the request left by changeBgBack, so initNewLevel has to read the flag before it
    // calls this method.
    if (hideNextEgg) hideNextEgg = false;
    eggOnScreen = true;
    const Screen s = screen();
    // The egg waits just above the visible area: with the top at 768 and an egg 200 high it is
    // placed at y 868, from where eggInAction moves it down.
    egg->setPosition(s.centre.x, s.top.y + egg->getContentSize().height / 2.f);
    egg->setTag(kEggTag);
    egg->addListener(this, [this] { onEggPaint(); });
    egg->paintStartCallback = [this](engine::Ref* part) { onEggPaintStart(part); };
    addChild(egg, 1);
    return egg;
}

// ------------------------------------------------------------------ building

void MainGame::loadScene() {
    const Screen s = screen();
    const float cx = s.centre.x;
    const float cy = s.centre.y;
    lastCheckSolved = false;

    background = engine::Sprite::create(kBackground);
    if (background) {
        retinaScale(background);
        background->setPosition(s.centre);
        addChild(background, 0);
    }

    // A pot selected in an earlier scene must not paint this scene's egg.
    Paint::id = -1;
    // Made before the pots and the cloth, which are given the egg as they are set up. It is null
    // when the level is missing; building goes on and onEnterTransitionDidFinish then leaves the
    // scene.
    bigEgg = createBigEgg();

    eggscene::addPots(this, bigEgg, 16, yellowPot, bluePot, redPot);

    // Remembered so that resetDuster can bring the cloth back here.
    dusterHome = engine::Vec2(cx + 250.f, cy + 200.f);
    duster = Duster::create();
    if (duster) {
        duster->addListener(bigEgg, &Egg::collize);
        duster->setPosition(dusterHome);
        addChild(duster, 10);
    }

    bird = Bird::create();
    if (bird) {
        // With the origin at 0, twice cy is the screen height, so the bird starts 405 above the
        // top edge.
        bird->setPosition(cx - 311.f, 2.f * cy + 405.f);
        bird->setVisible(false);
        addChild(bird, 11);
    } else {
        engine::log("level scene: no mother bird");
    }

    // Both coordinates come from the bird's x, as the layout always had it.
    const float bx = cx - 311.f;
    const engine::Size bs = bird ? bird->getContentSize() : engine::Size();
    // With cx 512, bx is 201; a bird of 300 x 300 then gives 201 + 50 + 80 = 331 and 201 + 150 +
    // 55 = 406. A missing bird counts as size 0. prepareSmallEgg uses this point, so it must be
    // set before that call.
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
    prepareSmallEgg(currentLevel);

    contextMenu = zl::ContextMenu::create();
    if (contextMenu) {
        contextMenu->addButton(zl::ContextMenu::Home, [this](engine::Ref*) { backPressed(); });
        if (!zl::Debugger::flag7)
            contextMenu->addButton(zl::ContextMenu::Sound, [this](engine::Ref*) { muteFlurryCallback(); });
        contextMenu->addButton(zl::ContextMenu::Help, [this](engine::Ref* sender) { menuCallback(sender); });
        addChild(contextMenu, kContextMenuZ);
    }
    // Both start off. showAllBubbles opens the painting tools once the egg has landed, and the end
    // of eggInAction opens the menu.
    enableControl(false);
    enableButtons(false);

    helpMenu = zl::MMenu::create();
    helpMenu->setPosition(0.f, 0.f);
    addChild(helpMenu, 10);

    // Comes last because it reads the egg, the pots, the cloth and the menu built above.
    buildFocusList();
    selectedPot = -1;
}

// Builds the stage and prepares the sequences without starting them; the bird sets off in
// onEnterTransitionDidFinish. loadScene has to come before the sequences, since birdOutAction is
// worked out from the bird's position and size.
void MainGame::onEnter() {
    zl::GameScene::onEnter();
    touchListener_ = engine::EventListenerTouchAllAtOnce::create();
    // Held so that onExit can still remove the listener from the dispatcher and then release it.
    touchListener_->retain();
    touchListener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesBegan(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);

    // Kept in a member because currentLevel moves on during play, while onExit must end the event
    // under the name it was started with.
    timedEventName = "Playing level " + getGroupOfLevels() + " duration";
    FlurryAnalytics::logEvent(timedEventName, true);
    zl::BackKeyController::shared()->addDelegate(static_cast<zl::BackKeyDelegate*>(this), kBackPriority);

    setTouchEnabled(true);
    loadScene();

    const Screen s = screen();
    const float cx = s.centre.x;
    const float cy = s.centre.y;
    // The timeline shared by both endings: crack at 0 s, egg fading and chick placed at 1.5,
    // chick's clip at 1.9, crack removed at 2.6, bubbles going from 4.1. The last step follows
    // lastWait later, at 5.6 s for a finished pack and 4.35 s for the next level.
    auto hatch = [this](float lastWait, std::function<void()> last) {
        return engine::Sequence::create(
            call([this] { sendEggCrock(); }), engine::DelayTime::create(1.5f),
            call([this] { sendEggAway(this); }), engine::DelayTime::create(0.4f), call([this] { playAnimation(); }),
            engine::DelayTime::create(0.7f), call([this] { sendEggCrock2(); }), engine::DelayTime::create(1.5f),
            call([this] { hideAllBubbles(); }), engine::DelayTime::create(lastWait), call(std::move(last)));
    };
    keep(packEndAction, hatch(1.5f, [this] { preloadNextScene(); }));
    // The 0.25 s lets hideSmallEgg remove the old target egg first; if it ran after initNewLevel,
    // it would remove the new one.
    keep(nextLevelAction, hatch(0.25f, [this] { initNewLevel(); }));
    keep(birdInAction, engine::Sequence::create(engine::MoveTo::create(kBirdFlight, {cx - 311.f, cy + 28.f}),
                                                call([this] { sendBirdInEnd(); })));
    const float birdX = bird ? bird->getPositionX() : cx - 311.f;
    const float birdH = bird ? bird->getContentSize().height : 0.f;
    keep(birdOutAction, engine::Sequence::create(engine::MoveTo::create(0.5f, {birdX, s.top.y + birdH * 2.f / 3.f}),
                                                 call([this] { changeScene(); })));
    auto* move = engine::MoveTo::create(1.f, {cx, cy + 25.f});
    keep(eggInMove, move);
    // The egg lands after 1 s, the bubbles start at 1.3 s and the menu opens at 3.3 s.
    // showBubblesAction needs 0.8 s, so the target egg is visible from about 2.1 s, before the
    // menu can be used.
    keep(eggInAction, engine::Sequence::create(move, call([this] { changeBg(); }), engine::DelayTime::create(0.3f),
                                               call([this] { showAllBubbles(); }), engine::DelayTime::create(2.f),
                                               call([this] { enableButtonsToTrue(); })));
    keep(showBubblesAction,
         engine::Sequence::create(call([this] { showBubbleOne(); }), engine::DelayTime::create(0.4f),
                                  call([this] { showBubbleThree(); }), engine::DelayTime::create(0.4f),
                                  call([this] { showSmallEgg(); })));
    keep(hideBubblesAction,
         engine::Sequence::create(call([this] { hideSmallEgg(); }), engine::DelayTime::create(0.4f),
                                  call([this] { hideBubbleThree(); }), engine::DelayTime::create(0.4f),
                                  call([this] { hideBubbleOne(); })));
    // Started by checkEgg, which has already shut the controls, so the finished egg stays as it is
    // for these two seconds.
    keep(levelDoneAction, engine::Sequence::create(engine::DelayTime::create(2.f), call([this] { levelDone(); })));
    keep(helpButtonAction,
         engine::Sequence::create(engine::DelayTime::create(2.5f), call([this] { showTutorialIfNeeded(); })));

    zl::KeyController::shared()->addDelegate(static_cast<zl::KeyDelegate*>(this), kKeyPriority);
    // Tells onExit that there are delegates to remove.
    registered_ = true;
}

void MainGame::onEnterTransitionDidFinish() {
    zl::GameScene::onEnterTransitionDidFinish();
    if (!hasLevel()) {
        // A short or broken downloaded level list: nothing to play here.
        engine::log("level %d is not in the level list", currentLevel);
        leaveToSelection(0.f, 0.7f, false);
        return;
    }
    auto* sounds = zl::SoundsController::shared();
    if (!sounds->isBackgroundMusicPlaying()) sounds->playBackgroundMusic("sounds/bg.mp3", false);
    // loadScene left both hidden, so they stay out of sight while the scene slides in.
    if (bird) bird->setVisible(true);
    if (bigEgg) bigEgg->setVisible(true);
    sendBirdIn();
}

void MainGame::onExitTransitionDidStart() { zl::GameScene::onExitTransitionDidStart(); }

void MainGame::onExit() {
    zl::GameScene::onExit();
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
    FlurryAnalytics::endTimedEvent(timedEventName);
    if (registered_) {
        zl::BackKeyController::shared()->removeDelegate(static_cast<zl::BackKeyDelegate*>(this));
        zl::KeyController::shared()->removeDelegate(static_cast<zl::KeyDelegate*>(this));
        registered_ = false;
    }
    stopIdle();
    // The pointer is cleared along with the node, so that later steps which test bird skip it.
    if (bird) {
        bird->removeFromParent();
        bird = nullptr;
    }
    // The sequences hold callbacks that capture this layer. Once the slots are empty, rerun gets
    // no action and does nothing.
    for (auto* action : {&packEndAction, &nextLevelAction, &birdInAction, &birdOutAction, &eggInMove, &eggInAction,
                         &showBubblesAction, &hideBubblesAction, &levelDoneAction, &helpButtonAction})
        action->reset();
    effectsPause_.reset();
}

// ------------------------------------------------------------------ controls

void MainGame::enableControl(bool enabled) {
    // checkEgg reads this flag, so shutting the tools also shuts the test for a finished egg.
    controlDisabled = !enabled;
    if (bigEgg) bigEgg->enabled = enabled;
    for (Paint* tool : {yellowPot, bluePot, redPot, static_cast<Paint*>(duster)})
        if (tool) tool->setEnabled(enabled);
}

void MainGame::enableButtons(bool enabled) {
    if (contextMenu) contextMenu->setEnabled(enabled);
}

std::string MainGame::getGroupOfLevels() const {
    // Names the three packs of five levels around the current one: level 17 gives 17 / 15 = 1,
    // then 1 * 3 + 1 = 4, so "4 - 6".
    const int a = currentLevel / 15 * 3 + 1;
    return std::to_string(a) + " - " + std::to_string(a + 2);
}

bool MainGame::keyPressed(engine::KeyCode) { return false; }

// Starts a kept action on a node. A missing node or action is passed over, which lets the flow go
// on without a bird or an egg.
void MainGame::rerun(engine::Node* node, engine::Action* action) {
    if (node && action) node->runAction(action);
}

void MainGame::birdClip(int clip) {
    if (bird) (void)bird->runAnimation(clip);
}

// ------------------------------------------------------------------ arrival

void MainGame::sendBirdIn() {
    if (bird) {
        // This sequence ends in sendBirdInEnd after kBirdFlight, the same moment as in the branch
        // without a bird.
        rerun(bird, birdInAction.get());
        birdClip(0);
    } else {
        // Without the mother the egg still drops once her flight would have ended.
        runAction(engine::Sequence::create(engine::DelayTime::create(kBirdFlight), call([this] { sendBirdInEnd(); })));
    }
    playEffect("sounds/effect-prilet.mp3");
}

// Also the entry for later eggs: initNewLevel calls it directly, so the bird drops them from where
// she stands instead of flying in again.
void MainGame::sendBirdInEnd() {
    if (bird) {
        bird->setRepeat(false);
        bird->play(471, 483);
        // Dropped by the bird while the landing plays.
        birdClip(7);
    }
    playEffect("sounds/effect-koukanahoru.mp3");
    sendEggIn();
}

// The rest of the arrival hangs on this sequence: the mask, the bubbles, the painting tools and
// the menu buttons.
void MainGame::sendEggIn() { rerun(bigEgg, eggInAction.get()); }

// Puts the mask picture at z 5, over the egg at z 1 but under the bubbles and the cloth at z 10.
void MainGame::changeBg() {
    if (background) {
        (void)background->setTexture(kBackgroundMask);
        retinaScale(background);
        reorderChild(background, 5);
    }
    if (bigEgg) reorderChild(bigEgg, 1);
}

// Prepares the screen for leaving: the plain background at z 5 is drawn over the egg, and an egg
// still above the top edge is hidden so that it does not show during the change.
void MainGame::changeBgBack() {
    if (background) {
        (void)background->setTexture(kBackground);
        reorderChild(background, 5);
    }
    if (eggOnScreen && bigEgg) {
        const Screen s = screen();
        if (bigEgg->getPositionY() > s.top.y) bigEgg->setVisible(false);
        bigEgg->stopFilling();
    }
    // backPressed waits half a second before the change, and a running sequence may reach
    // initNewLevel in that time; the flag makes it keep the new egg hidden.
    hideNextEgg = true;
    // A crack already on screen is hidden now; otherwise sendEggCrock finds the flag and makes the
    // next one hidden.
    if (crackOnScreen && crack)
        crack->setVisible(false);
    else
        hideNextCrack = true;
}

// Replaces the target egg in the bubble with that of the given level, hidden until showSmallEgg.
// Without such a level smallEgg stays null, and checkEgg then counts the big egg as unsolved.
void MainGame::prepareSmallEgg(int level) {
    if (smallEgg) {
        smallEgg->removeFromParent();
        smallEgg = nullptr;
    }
    const LevelDesc* desc = levelAt(level);
    if (!desc) return;
    smallEgg = EggCreator::shared()->createSmallEgg(desc);
    if (!smallEgg) return;
    smallEgg->setPosition(bubbleThreeAt_);
    smallEgg->setVisible(false);
    addChild(smallEgg, 10);
}

void MainGame::showBubbleOne() {
    if (bubbleOne) bubbleOne->setVisible(true);
}

void MainGame::hideBubbleOne() {
    if (bubbleOne) bubbleOne->setVisible(false);
}

void MainGame::showBubbleThree() {
    if (bubbleThree) bubbleThree->setVisible(true);
    playEffect("sounds/pop-popu.mp3");
}

void MainGame::hideBubbleThree() {
    if (bubbleThree) bubbleThree->setVisible(false);
}

void MainGame::showSmallEgg() {
    if (smallEgg) smallEgg->setVisible(true);
    // Idle time counts from the moment the target can be seen.
    startIdle();
}

// Removes the egg instead of hiding it, so prepareSmallEgg must run before the bubbles are shown
// again.
void MainGame::hideSmallEgg() {
    if (smallEgg) {
        smallEgg->removeFromParent();
        smallEgg = nullptr;
    }
}

void MainGame::showAllBubbles() {
    // Painting opens here, about 0.8 s before showBubblesAction reveals the target egg.
    enableControl(true);
    birdClip(2);
    rerun(this, showBubblesAction.get());
}

void MainGame::hideAllBubbles() { rerun(this, hideBubblesAction.get()); }

// ------------------------------------------------------------------ reactions

void MainGame::onEggPaint() {
    birdClip(lrand48() % 2 == 0 ? 8 : 9);
    playEffect("sounds/nabarveni-vajicka.mp3");
}

// The boxed part number 1 to 3 picks newColors[0] to newColors[2], so part 2 reads index 1.
// Another kind of object, another number or a missing egg queues the sound for black.
void MainGame::onEggPaintStart(engine::Ref* part) {
    engine::Color3B colour = engine::Color3B::BLACK;
    auto* boxed = dynamic_cast<engine::BoxedInteger*>(part);
    if (boxed && bigEgg && boxed->getValue() >= 1 && boxed->getValue() <= 3)
        colour = bigEgg->newColors[boxed->getValue() - 1];
    soundQueue->enqueSoundForColor(colour);
}

void MainGame::startIdle() {
    // Clears the earlier timer first, so that one idle check runs at a time.
    stopIdle();
    lastActivity = WallClockDate();
    schedule([this](float dt) { checkIdle(dt); }, kIdleInterval, kIdleKey);
}

void MainGame::stopIdle() { unschedule(kIdleKey); }

void MainGame::checkIdle(float) {
    const WallClockDate now;
    // The limit lies below the 5 s interval so that a bird left alone moves on each tick. After
    // activity at 3 s, the tick at 5 s sees 2000 ms and returns, while the tick at 10 s sees 7000
    // ms and plays a clip; the reset below makes the next tick see about 5000.
    if (millis(now) - millis(lastActivity) <= kIdleMillis) return;
    switch (lrand48() % 3) {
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
    lastActivity = WallClockDate();
}

void MainGame::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Looks at the first touch alone, and only if its id is 0. The result is just logged; the game
    // state does not change.
    if (touches.empty() || touches.front()->getID() != 0) return;
    const engine::Rect bubble(395.f, 592.f, 243.f, 226.f);
    if (bubble.containsPoint(touches.front()->getLocation())) FlurryAnalytics::logEvent("Bubble click");
}

// ------------------------------------------------------------------ help

void MainGame::showTutorialIfNeeded() {
    // initNewLevel starts helpButtonAction for each new egg; the tag keeps a second button from
    // being added.
    if (!helpMenu || helpMenu->getChildByTag(kHelpButtonTag)) return;
    auto* button = zl::MenuItemImage::create("tutorial-qmark.png", "tutorial-qmark-hover.png",
                                             [this](engine::Ref* sender) { menuCallback(sender); });
    if (!button) return;
    const Screen s = screen();
    button->setAnchorPoint({1.f, 0.f});
    button->setPosition(s.rightBottom.x - 20.f, s.rightBottom.y + 20.f);
    helpMenu->addChild(button, 0, kHelpButtonTag);
}

void MainGame::menuCallback(engine::Ref*) {
    FlurryAnalytics::logEvent("TUTORIAL click");
    playEffect("zlsounds/click.mp3");
    // The click is heard first; the pause waits on the layer's clock.
    effectsPause_.reset(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                 call([] { zl::SoundsController::shared()->pauseAllEffects(); })));
    // effectsPause_ keeps hold of this action so that closing the pop-up can stop it before it
    // fires.
    runAction(effectsPause_.get());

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
        dialog->outsideTapCallback = [this](bool outside) { onTutorialCallbackClick(outside); };
        addChild(dialog, kHelpDialogZ, kHelpDialogTag);
        dialog->show(true);
    }
    if (bird) {
        // Noted before the pause, because afterwards a resting bird could not be told from a
        // stopped one.
        birdWasPlaying_ = bird->isPlaying();
        bird->pause();
    }
}

// Common end of both ways to close the help: a tap outside comes with true, and the close button
// arrives through onCloseCallback with false and gets the click sound.
void MainGame::onTutorialCallbackClick(bool outside) {
    if (outside) {
        FlurryAnalytics::logEvent("TUTORIAL click", "TUTORIAL click", "Outside pop-up_tutorial click", false);
    } else {
        FlurryAnalytics::logEvent("TUTORIAL click", "TUTORIAL click", "X_tutorial click", false);
        playEffect("zlsounds/click.mp3");
    }
    // The pause of the effects waited on the director the pop-up paused; it
    // must not land after the pop-up has closed.
    if (effectsPause_) {
        stopAction(effectsPause_.get());
        effectsPause_.reset();
    }
    // The scene keeps no pointer to the pop-up, so it is found by its tag; when none is found,
    // nothing is dismissed.
    if (auto* dialog = dynamic_cast<MyDialog*>(getChildByTag(kHelpDialogTag))) dialog->dismiss();
    // Only a clip the pop-up stopped goes on; a resting bird stays at rest.
    if (bird && birdWasPlaying_) bird->resumeAnimation();
    birdWasPlaying_ = false;
    zl::SoundsController::shared()->resumeAllEffects();
}

void MainGame::onCloseCallback(engine::Ref*) { onTutorialCallbackClick(false); }

void MainGame::muteFlurryCallback() {
    const bool soundOn = engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", true);
    FlurryAnalytics::logEvent(soundOn ? "MUTE click" : "SOUND click");
}

// ------------------------------------------------------------------ leaving

bool MainGame::claimLeave() {
    // The first caller gets true and later ones false, so a back key and a queued step cannot both
    // start a scene change.
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

// Claims the exit before the wait, not after it, so that nothing else can leave during the delay.
// With a delay of 0 the scene is replaced within this call.
void MainGame::leaveToSelection(float delay, float duration, bool fade) {
    if (!claimLeave()) return;
    auto go = [duration, fade] {
        engine::Scene* next = SelectLevelScene2::scene(false);
        if (!next) return;
        engine::Scene* shown = fade ? static_cast<engine::Scene*>(engine::TransitionFade::create(duration, next))
                                    : engine::TransitionSlideInT::create(duration, next);
        zl::NativeManager::shared()->replaceScene(shown, kSceneCode);
    };
    if (delay <= 0.f)
        go();
    else
        runAction(engine::Sequence::create(engine::DelayTime::create(delay), call(go)));
}

bool MainGame::backPressed() {
    // Further presses are swallowed while a change is under way, so neither the event nor the
    // background swap is repeated.
    if (leaving_) return true;
    FlurryAnalytics::logEvent("BACK arrow click");
    changeBgBack();
    leaveToSelection(0.5f, 0.7f, false);
    return true;
}

void MainGame::sendBirdAway() {
    birdClip(1);
    rerun(bird, birdOutAction.get());
}

void MainGame::changeScene() {
    // Runs at the end of birdOutAction. The menu scene is not built until the half second is over.
    if (!claimLeave()) return;
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), call([] {
        zl::NativeManager::shared()->replaceScene(engine::TransitionSlideInL::create(0.5f, MenuScene::scene()),
                                                  kSceneCode);
    })));
}

// ------------------------------------------------------------------ level flow

void MainGame::checkEgg() {
    // Also turns away calls made after the egg was solved, as the controls are shut below; the
    // level is therefore not finished twice.
    if (controlDisabled) return;
    engine::log("check egg maingame");
    lastActivity = WallClockDate();
    const LevelDesc* level = levelAt(currentLevel);
    // The null tests come first, so a missing level or egg counts as unsolved. A true result also
    // proves that level is set, which the store key below relies on.
    lastCheckSolved = level && bigEgg && smallEgg && EggChecker::shared()->checkEgg(bigEgg, smallEgg, level);
    engine::log("check levelDone %d", lastCheckSolved ? 1 : 0);
    eggscene::hintTheCloth(duster, bigEgg, smallEgg);
    if (!lastCheckSolved) return;
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(zl::Shared::getSelectedProfileId() + "egg_" + std::to_string(level->type), true);
    store->flush();
    // Shut before the two-second wait, so that more painting cannot spoil the solved egg.
    enableControl(false);
    rerun(this, levelDoneAction.get());
}

void MainGame::levelDone() {
    enableControl(false);
    enableButtons(false);
    stopIdle();
    // Must run before currentLevel is raised below, or the following level would be marked
    // instead.
    LevelManager::shared()->addCompletedLevel(currentLevel);
    // Levels count from 0, so n is the number of levels up to and including this one. Level 3
    // gives 4 and play goes on; level 4 gives 5, which ends the pack.
    const int n = currentLevel + 1;
    if (n % 5 != 0) {
        currentLevel = n;
        LevelManager::currLevel = n;
        actionNextLevel();
        return;
    }
    zl::Shared::setLastOpenedLevel(n, false);
    currentLevel = n;
    LevelManager::currLevel = n;
    // Rounds the pack number down to a multiple of three: n = 25 gives pack 5, and 5 - 5 % 3 = 3.
    LevelManager::shared()->pageFirstPack = n / 5 - (n / 5) % 3;
    saveItemToFreePlay();
    // Only a pack finished for the first time counts; a replay must not
    // award the packs that follow it.
    if (zl::Shared::getNumberOfFinishedLevel(false) < n / 5) zl::Shared::incrementFinishedLevel(false);
    actionBonus();
}

void MainGame::saveItemToFreePlay() {
    // levelDone has already raised currentLevel, so after the first five levels this passes 5 / 5
    // = 1. toNextScene hands the result to the reward scene.
    newSticker = SpecialObjectsManager::shared()->markLevelStickerWon(currentLevel / 5);
}

void MainGame::runBirdBonusEffect() {
    // The reward sound is tied to the clip and stays silent when the clip does not start.
    if (bird && bird->runAnimation(Bird::kJoyClip)) playEffect("sounds/odmena.mp3");
}

void MainGame::actionNextLevel() {
    runBirdBonusEffect();
    rerun(this, nextLevelAction.get());
}

void MainGame::actionBonus() {
    runBirdBonusEffect();
    rerun(this, packEndAction.get());
}

void MainGame::sendEggCrock() {
    const Screen s = screen();
    // Removes a crack left from an earlier egg, so that one is on the layer at a time.
    if (crack) crack->removeFromParent();
    crack = engine::Sprite::create();
    crackOnScreen = true;
    addChild(crack, 10);
    if (hideNextCrack) crack->setVisible(false);
    playEffect("sounds/egg-break.mp3");
    crack->setPosition(s.centre.x - 3.f, s.centre.y - 4.f);
    // Each crack runs its own copy of the prepared animation; none when it is missing.
    if (engine::Action* animation = Preloader::shared()->getCrackAction(0)) crack->runAction(animation->clone());
    retinaScale(crack);
}

void MainGame::sendEggAway(engine::Node*) {
    const Screen s = screen();
    if (crack) crack->setVisible(false);
    if (auto* fresh = engine::Sprite::create(kBackground)) {
        retinaScale(fresh);
        fresh->setPosition(s.centre);
        // The plain picture goes in at z -1, under the chick at z 0, and takes the place of the
        // mask. If it cannot be made, the old background stays.
        addChild(fresh, -1);
        if (background) background->removeFromParent();
        background = fresh;  // the next changeBg changes the live one
    }

    // Read while the egg still exists, since the end of the fade destroys it. The chick and the
    // reward list both use these colours.
    const BirdColor colours = eggscene::coloursOfParts(bigEgg);
    if (bigEgg) {
        Egg* egg = bigEgg;
        egg->fadeOutEgg(call([this, egg] {
            // The fade may end after initNewLevel has put a new egg in bigEgg; the comparison
            // keeps this callback from destroying that one.
            if (egg == bigEgg) destroyEgg();
        }));
    }

    if (chick) chick->removeFromParent();
    chick = eggscene::makeChick(kChickFile, colours, [this] { destroyBirdie(); });
    if (chick) {
        chick->setPosition(s.centre);
        addChild(chick, 0, kChickTag);
    } else {
        engine::log("level scene: no chick to hatch");
    }
    // Added even when no chick could be made, so the reward scene still gets an entry for this
    // egg.
    birds.push_back(colours);
    playEffect("sounds/mlade-without-egg.mp3");
}

void MainGame::playAnimation() {
    if (chick) chick->play(0, QMA::Core::ANIM_SEEK_END);
}

void MainGame::sendEggCrock2() {
    crackOnScreen = false;
    if (crack) {
        crack->removeFromParent();
        crack = nullptr;
    }
    hideNextCrack = false;
    // Lifts the chick from z 0 above the bubbles and the cloth at z 10, now that the crack over it
    // is gone.
    if (chick) reorderChild(chick, 20);
}

void MainGame::destroyEgg() {
    if (!bigEgg) return;
    bigEgg->setVisible(false);
    // changeBgBack tests this flag together with the pointer, so both are cleared here.
    eggOnScreen = false;
    bigEgg->removeFromParent();
    bigEgg = nullptr;
}

void MainGame::destroyBirdie() {
    if (!chick) return;
    ChameleonBird* done = chick;
    // The field and the callback are cleared before the node goes, so a repeated call finds
    // nothing left to remove.
    chick = nullptr;
    done->setCallback(nullptr);
    done->removeFromParent();
}

void MainGame::initNewLevel() {
    lastCheckSolved = false;
    rerun(this, helpButtonAction.get());
    // Drops the old egg here too, in case its fade has not ended yet.
    if (bigEgg) {
        eggOnScreen = false;
        bigEgg->removeFromParent();
        bigEgg = nullptr;
    }
    if (!hasLevel()) {
        engine::log("level %d is not in the level list", currentLevel);
        leaveToSelection(0.f, 0.7f, false);
        return;
    }
    // Read first, because createBigEgg resets the flag.
    const bool hidden = hideNextEgg;
    bigEgg = createBigEgg();
    if (bigEgg) bigEgg->setVisible(!hidden);
    // Needs the new bigEgg in place, since it ends by starting eggInAction on it.
    sendBirdInEnd();
    prepareSmallEgg(currentLevel);
    // The tools still refer to the egg just removed, so they are pointed at the new one before
    // showAllBubbles enables them again.
    for (Paint* tool : {yellowPot, bluePot, redPot, static_cast<Paint*>(duster)})
        if (tool) tool->updateListener(bigEgg);
    // The new egg may have another number of parts, which moves the slots that follow them.
    buildFocusList();
}

void MainGame::preloadNextScene() { toNextScene(); }

void MainGame::toNextScene() {
    if (leaving_) return;
    engine::log("reward level %d sticker %d birds %d", currentLevel, newSticker ? 1 : 0,
                static_cast<int>(birds.size()));
    engine::Scene* reward = MainGame2::scene(currentLevel, newSticker, birds);
    if (reward) {
        claimLeave();
        // The callback carries its own hold on the reward scene, which has no place on the stage
        // during the half-second wait.
        Retained<engine::Scene> next(reward);
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), call([next] {
            zl::NativeManager::shared()->replaceScene(engine::TransitionSlideInR::create(0.5f, next.get()),
                                                      kSceneCode);
        })));
        return;
    }
    // Reached when there is no reward scene. currentLevel has already been raised, so 30 and 60
    // mean that many levels are finished; other packs go straight on to the next egg.
    if (currentLevel == 30 || currentLevel == 60)
        leaveToSelection(0.5f, 0.5f, true);
    else
        initNewLevel();
}

void MainGame::restartLevel() {
    // Must come before scene(), because the new layer reads currLevel while it is created. A value
    // of 10 goes back to 5, the first level of the pack just played, with an empty list of chicks.
    LevelManager::currLevel -= 5;
    if (engine::Scene* next = scene({})) zl::NativeManager::shared()->replaceScene(next, kSceneCode);
}

// ------------------------------------------------------------------ remote focus

void MainGame::buildFocusList() {
    // The order fixes what an index means: pots at 0 to 2, one slot for each egg part, the cloth,
    // then the menu button. With three parts the egg takes 3 to 5, the cloth 6 and the button 7.
    // Missing nodes are entered as null so that the indices do not shift.
    focusList.clear();
    for (Paint* pot : {yellowPot, bluePot, redPot}) focusList.push_back(pot);
    firstEggSlot = 3;
    eggSlots = bigEgg ? bigEgg->fillPartPositions() : 0;
    for (int i = 0; i < eggSlots; ++i) focusList.push_back(bigEgg);
    focusList.push_back(duster);
    focusList.push_back(contextMenu ? static_cast<engine::Node*>(contextMenu->getMainButton()) : nullptr);
    resetDuster();
}

namespace {
// The world point of a focus entry: an egg part's own point, else the node's.
engine::Vec2 focusPoint(const MainGame& game, int index) {
    engine::Node* node = game.focusList[static_cast<size_t>(index)];
    // The egg's slots share one node, so the index tells the parts apart: with the egg starting at
    // 3, index 4 is part 1.
    if (index >= game.firstEggSlot && index < game.firstEggSlot + game.eggSlots && game.bigEgg)
        return game.bigEgg->convertToWorldSpace(game.bigEgg->getPartPosition(index - game.firstEggSlot));
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : engine::Vec2();
}
} // namespace

void MainGame::setFocus(int index) {
    if (index < 0 || static_cast<size_t>(index) >= focusList.size()) return;
    const engine::Vec2 at = focusPoint(*this, index);
    if (focusMarker) focusMarker->runAction(engine::MoveTo::create(0.1f, at));
    // A cloth in use follows the focus. Its target is converted to layer coordinates because
    // focusPoint answers in world coordinates.
    if (dusterInUse >= 0 && duster) duster->runAction(engine::MoveTo::create(0.1f, convertToNodeSpace(at)));
}

// Plays the part of a touch for the slot in focus: a pot or the cloth is picked up, an egg part
// gets whichever tool is held, and the last slot presses the menu button.
void MainGame::simulatePressButton(int index) {
    if (index < 0 || static_cast<size_t>(index) >= focusList.size()) return;
    Paint* pots[] = {yellowPot, bluePot, redPot};
    if (index < 3) {
        // One tool is held at a time, so the other pot is deselected and the cloth sent home
        // before this pot is picked up.
        if (selectedPot >= 0 && selectedPot != index && pots[selectedPot]) pots[selectedPot]->updateSelected(false);
        resetDuster();
        if (pots[index]) (void)pots[index]->simulateTouchBegan();
        selectedPot = index;
        return;
    }
    const int clothSlot = firstEggSlot + eggSlots;
    if (index < clothSlot) {
        const engine::Vec2 at = focusPoint(*this, index);
        // The cloth wins over a pot; with neither in hand, pressing an egg part does nothing.
        if (dusterInUse >= 0 && duster)
            duster->simulateTouchEnded(at);
        else if (selectedPot >= 0 && pots[selectedPot])
            pots[selectedPot]->simulateTouchEnded(at);
        return;
    }
    if (index == clothSlot) {
        if (selectedPot >= 0 && pots[selectedPot]) pots[selectedPot]->updateSelected(false);
        selectedPot = -1;
        if (duster) (void)duster->simulateTouchBegan();
        // Holds the slot number, but the other methods only test whether it is at least 0, meaning
        // that the cloth is in hand.
        dusterInUse = index;
        return;
    }
    if (contextMenu) contextMenu->mainButtonClicked();
}

void MainGame::resetDuster() {
    // A cloth that is not in use is already at home, so no move is started.
    if (dusterInUse < 0) return;
    if (duster) duster->runAction(engine::MoveTo::create(0.1f, dusterHome));
    dusterInUse = -1;
}
