/*
 * Plays the tutorial with a hand picture whose scripted actions send made-up touches to the real
 * pots and cloth. loadScene() builds the level and starts the first script; update() passes the
 * hand's movement on as strokes while it is pressed. The first solved egg leads to
 * actionNextLevel(), initNewLevel() swaps in an orange level with a longer script, and the second
 * solved egg leads to actionBonus(). Both ways out, toNextScene() and backPressed(), must claim
 * the leave before they change the scene.
 */
#include "game/TutorialScene.h"

#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "game/Bird.h"
#include "game/Duster.h"
#include "game/Egg.h"
#include "game/EggChecker.h"
#include "game/EggSceneSteps.h"
#include "game/EggCreator.h"
#include "game/InfinityScene.h"
#include "game/MenuScene.h"
#include "game/Paint.h"
#include "game/Util.h"
#include "platform/NativeManager.h"
#include "ui/CallFunc.h"
#include "ui/ContextMenu.h"
#include "ui/MMenu.h"

namespace {

constexpr const char* kBackground = "pozadi-game.png";

// `top` is the middle of the upper edge, not a corner.
struct Screen {
    engine::Vec2 centre;
    engine::Vec2 top;
};

// With an origin of 0, 0 and a size of 1024 by 768 the centre is 512, 384 and the top is 512, 768.
Screen screen() {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {{origin.x + size.width / 2.f, origin.y + size.height / 2.f},
            {origin.x + size.width / 2.f, origin.y + size.height}};
}

zl::CallFunc* call(std::function<void()> fn) { return zl::CallFunc::create(std::move(fn)); }

// The profile is part of the key, so each profile has its own done flag.
std::string doneKey() { return zl::Shared::getSelectedProfileId() + TutorialScene::kDoneKey; }

} // namespace

void leaveTutorial(engine::Scene* next) {
    // A null scene leaves the current one showing.
    if (next) zl::NativeManager::shared()->replaceScene(next, MainGame::kSceneCode);
}

// ------------------------------------------------------------------ creation

engine::Scene* TutorialScene::scene(const std::vector<BirdColor>& birds, bool toUnlimited) {
    TutorialScene* layer = create();
    if (!layer) return nullptr;
    // This copy is kept for makeNextScene(), which hands it to the scene after the tutorial.
    layer->nextBirds = birds;
    layer->birds = birds;
    layer->toUnlimited = toUnlimited;
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

TutorialScene* TutorialScene::create() {
    auto* layer = new TutorialScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    // No level list: the demonstration level is the scene's only level.
    layer->demoLevel.reset(LevelDesc::create());
    // The type also names the stored flag: checkEgg() writes "egg_0" after the profile.
    layer->demoLevel->type = 0;
    layer->demoLevel->color1 = GameColors::yellow;
    layer->demoLevel->color2 = GameColors::white;
    layer->demoLevel->color3 = GameColors::white;
    // The list and demoLevel point to one object, so the colour change in initNewLevel() shows
    // through both.
    layer->levels.pushBack(layer->demoLevel.get());
    layer->currentLevel = 0;
    return layer;
}

bool TutorialScene::isDone() { return zl::DataStorage::get<bool>(doneKey(), true, false); }

// Builds a new scene on every call, so it is called only when the tutorial is about to be left.
engine::Scene* TutorialScene::makeNextScene() const {
    return toUnlimited ? InfinityScene::scene(nextBirds) : MainGame::scene(nextBirds);
}

// ------------------------------------------------------------------ building

void TutorialScene::loadScene() {
    const Screen s = screen();
    const float cx = s.centre.x;
    const float cy = s.centre.y;
    lastCheckSolved = false;

    background = engine::Sprite::create(kBackground);
    if (background) {
        if (zl::Shared::isRetina()) background->setScale(2.f);
        background->setPosition(s.centre);
        addChild(background, 0);
    }

    secondDemo = false;
    Paint::id = -1;
    // The egg comes before the tools because the pots and the cloth are given it when they are set
    // up.
    bigEgg = createBigEgg();

    demoTools.clear();
    eggscene::addPots(this, bigEgg, 16, yellowPot, bluePot, redPot);
    // Tools that could not be made are left out, so the loops over demoTools need no null test.
    for (Paint* pot : {yellowPot, bluePot, redPot})
        if (pot) demoTools.push_back(pot);
    // Kept apart from the duster because the second script uses it as the place to go when there
    // is no duster.
    dusterHome = engine::Vec2(cx + 250.f, cy + 200.f);
    duster = Duster::create();
    if (duster) {
        duster->addListener(bigEgg, &Egg::collize);
        duster->setPosition(dusterHome);
        addChild(duster, 15);
        demoTools.push_back(duster);
    }

    bird = Bird::create();
    if (bird) {
        // With a centre of 512, 384 she waits at 201, 1173, above the upper edge of a screen 768
        // high.
        bird->setPosition(cx - 311.f, 2.f * cy + 405.f);
        bird->setVisible(false);
        addChild(bird, 11);
    } else {
        engine::log("tutorial: no mother bird");
    }
    const float bx = cx - 311.f;
    // Without a bird the size is zero, and the bubbles are still placed from bx alone.
    const engine::Size bs = bird ? bird->getContentSize() : engine::Size();
    bubbleOne = engine::Sprite::create("bublina-01.png");
    if (bubbleOne) {
        bubbleOne->setPosition(bx + bs.width / 6.f, bx + bs.height / 2.f - 40.f);
        bubbleOne->setVisible(false);
        addChild(bubbleOne, 10);
    }
    bubbleThree = engine::Sprite::create("bublina-03.png");
    if (bubbleThree) {
        bubbleThree->setPosition(bx + bs.width / 6.f + 80.f, bx + bs.height / 2.f + 55.f);
        bubbleThree->setVisible(false);
        addChild(bubbleThree, 10);
    }
    // Comes after bubbleThree, whose position the small egg takes.
    prepareSmallEgg();

    contextMenu = zl::ContextMenu::create();
    if (contextMenu) {
        contextMenu->addButton(zl::ContextMenu::Home, [this](engine::Ref*) { backPressed(); });
        addChild(contextMenu, kContextMenuZ);
    }
    enableControl(false);
    enableButtons(false);

    helpMenu = zl::MMenu::create();
    helpMenu->setPosition(0.f, 0.f);
    addChild(helpMenu, 10);

    // Last, because the script reads the yellow pot's position and its touches go to demoTools.
    runTutorialScript();
}

// Replaces any earlier small egg with one built from demoLevel, so the level's colours must be set
// before the call. The new egg starts hidden; if it cannot be made, smallEgg stays null and its
// users check for that.
void TutorialScene::prepareSmallEgg() {
    if (smallEgg) {
        smallEgg->removeFromParent();
        smallEgg = nullptr;
    }
    smallEgg = EggCreator::shared()->createSmallEgg(demoLevel.get());
    if (!smallEgg) return;
    if (bubbleThree) smallEgg->setPosition(bubbleThree->getPosition());
    smallEgg->setVisible(false);
    addChild(smallEgg, 10);
}

void TutorialScene::pulseSmallEgg() {
    if (!smallEgg) return;
    // Two pulses of one second each, ending at the normal scale.
    smallEgg->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.5f), engine::ScaleTo::create(0.5f, 1.f),
                                                 engine::ScaleTo::create(0.5f, 1.5f),
                                                 engine::ScaleTo::create(0.5f, 1.f)));
}

// ------------------------------------------------------------------ the hand

void TutorialScene::touchAtHand() {
    if (!hand || !demoTouch) return;
    // The touch counts y from the other end of a fixed height of 768: a hand at y = 218 sends 550.
    demoTouch->setTouchInfo(0, hand->getPositionX(), 768.f - hand->getPositionY());
}

// The position is read when the step runs, not when the script is built, so the touch starts
// wherever the hand is by then. Every tool is offered it and the answers are ignored. The hand
// then shrinks to 0.8 as a sign of pressing.
engine::FiniteTimeAction* TutorialScene::handTouch() {
    return engine::Sequence::create(call([this] {
                                        touchAtHand();
                                        for (Paint* tool : demoTools) (void)tool->onTouchBegan(demoTouch.get(), &demoEvent);
                                    }),
                                    engine::ScaleTo::create(0.5f, 0.8f));
}

// The flag is set before the move starts, so update() sends the stroke from the first part of the
// way.
engine::FiniteTimeAction* TutorialScene::handMoveTo(const engine::Vec2& point) {
    return engine::Sequence::create(call([this] { handPressed = true; }), engine::MoveTo::create(1.f, point));
}

// The hand grows back first, still pressed, so update() keeps sending moves from the end point for
// that half second. The flag is cleared before the tools get the end, so no move follows it.
engine::FiniteTimeAction* TutorialScene::handRelease() {
    return engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.f), call([this] {
                                        handPressed = false;
                                        for (Paint* tool : demoTools) tool->onTouchEnded(demoTouch.get(), &demoEvent);
                                    }));
}

void TutorialScene::update(float) {
    // Replaces the gameplay-scene base's per-frame limit check.
    if (!handPressed) return;
    // The touch is brought up to date first, so every tool sees the same new point in this frame.
    touchAtHand();
    for (Paint* tool : demoTools) tool->onTouchMoved(demoTouch.get(), &demoEvent);
}

void TutorialScene::runTutorialScript() {
    demoTouch.reset(new engine::Touch());
    demoTouch->release();  // the holder keeps the one reference
    demoEvent.setTouches({demoTouch.get()});
    // A second run would otherwise leave the old hand in the scene.
    if (hand) hand->removeFromParent();
    hand = engine::Sprite::create(kHandImage);
    if (!hand) {
        engine::log("tutorial: no hand picture");
        return;
    }
    // The hand's position is a point on the picture's upper edge, 0.41 of the width from the left,
    // and the touches are sent from there.
    hand->setAnchorPoint({0.41f, 1.f});
    // Invisible until the FadeIn step, so the wait and the jump to the pot are not seen.
    hand->setOpacity(0);
    addChild(hand, kHandZ);
    const engine::Vec2 centre = screen().centre;
    const engine::Vec2 yellow = yellowPot ? yellowPot->getPosition() : engine::Vec2(495.f, 218.f);
    // The small egg pulses at 6 s, the hand appears at 9 s and touches the pot at 9.5 s. Pressing,
    // moving and releasing take 2 s and the fade 0.5 s, so the script ends at 12 s.
    hand->runAction(engine::Sequence::create(
        engine::DelayTime::create(6.f), call([this] { pulseSmallEgg(); }), engine::DelayTime::create(3.f),
        engine::Place::create(yellow), engine::FadeIn::create(0.5f), handTouch(), handMoveTo(centre), handRelease(),
        engine::FadeOut::create(0.5f)));
}

// Uses the hand and the touch left by the first script, and does nothing if there was no hand
// picture.
void TutorialScene::runTutorialScript2() {
    if (!hand) return;
    const engine::Vec2 centre = screen().centre;
    auto at = [](Paint* tool, const engine::Vec2& otherwise) { return tool ? tool->getPosition() : otherwise; };
    const engine::Vec2 yellow = at(yellowPot, {495.f, 218.f});
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(3.f));
    steps.push_back(call([this] { pulseSmallEgg(); }));
    steps.push_back(engine::DelayTime::create(3.f));
    steps.push_back(engine::Place::create(yellow));
    steps.push_back(engine::FadeIn::create(0.5f));
    // Yellow and blue are tried first, then the cloth, then yellow and red for the orange level.
    // The positions are read now, so a tool that moves later does not change the route.
    const engine::Vec2 tools[] = {yellow, at(bluePot, {695.f, 160.f}), at(duster, dusterHome), yellow,
                                  at(redPot, {888.f, 219.f})};
    bool first = true;
    for (const engine::Vec2& tool : tools) {
        // The first tool needs no move, as Place has already put the hand there. The later moves
        // run with handPressed false, so the tools get no stroke on the way. Five strokes of 2 s
        // and four moves of 1 s make 14 s; with 6.5 s before and the fade after, the script takes
        // 21 s.
        if (!first) steps.push_back(engine::MoveTo::create(1.f, tool));
        first = false;
        steps.push_back(handTouch());
        steps.push_back(handMoveTo(centre));
        steps.push_back(handRelease());
    }
    steps.push_back(engine::FadeOut::create(0.5f));
    hand->runAction(engine::Sequence::createWithVector(steps));
}

// ------------------------------------------------------------------ the flow

void TutorialScene::onEnter() {
    MainGame::onEnter();
    // update() sends the moves of a stroke; without it the tools would get only its start and its
    // end.
    scheduleUpdate();
}

void TutorialScene::onEnterTransitionDidFinish() {
    MainGame::onEnterTransitionDidFinish();
    // The tools made their listeners as the transition's end reached them:
    // only the hand uses them here.
    for (Paint* tool : demoTools)
        if (engine::EventListenerTouchOneByOne* listener = tool->getTouchListener()) listener->setEnabled(false);
}

void TutorialScene::checkEgg() {
    if (controlDisabled) return;
    lastActivity = WallClockDate();
    // A missing egg counts as not solved.
    lastCheckSolved = bigEgg && smallEgg && EggChecker::shared()->checkEgg(bigEgg, smallEgg, demoLevel.get());
    eggscene::hintTheCloth(duster, bigEgg, smallEgg);
    if (!lastCheckSolved) return;
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(zl::Shared::getSelectedProfileId() + "egg_" + std::to_string(demoLevel->type), true);
    store->flush();
    enableControl(false);
    rerun(this, levelDoneAction.get());
}

void TutorialScene::levelDone() {
    enableControl(false);
    enableButtons(false);
    stopIdle();
    // False for the yellow egg, which leads on to the next level; true once initNewLevel() has
    // run, which leads to the bonus.
    if (!secondDemo) {
        actionNextLevel();
        return;
    }
    // The Home button is taken away before the bonus starts.
    if (contextMenu) contextMenu->setButtonVisible(zl::ContextMenu::Home, false);
    actionBonus();
}

void TutorialScene::initNewLevel() {
    rerun(this, helpButtonAction.get());
    // Must come before prepareSmallEgg(), which builds the small egg from this level.
    demoLevel->color1 = GameColors::orange;
    if (bigEgg) {
        eggOnScreen = false;
        bigEgg->removeFromParent();
        bigEgg = nullptr;
    }
    // Copied first, so the value used is the one from before createBigEgg() runs.
    const bool hidden = hideNextEgg;
    bigEgg = createBigEgg();
    if (bigEgg) bigEgg->setVisible(!hidden);
    sendBirdInEnd();
    prepareSmallEgg();
    // The tools still point to the egg just removed and must get the new one before the second
    // script touches them.
    for (Paint* tool : demoTools) tool->updateListener(bigEgg);
    secondDemo = true;
    runTutorialScript2();
}

void TutorialScene::toNextScene() {
    // Returns before a scene is built that nobody would show.
    if (isLeaving()) return;
    // The holder keeps the new scene alive through the flight, and the callback below captures a
    // copy of it, so the scene outlasts this function.
    Retained<engine::Scene> next(makeNextScene());
    // Stored before the leave is claimed, so the tutorial counts as done even if the claim is
    // refused.
    zl::DataStorage::set<bool>(doneKey(), true, true);
    if (!claimLeave()) return;
    auto leave = call([next] { leaveTutorial(next.get()); });
    if (bird) {
        birdClip(0);
        const float h = bird->getContentSize().height;
        // She flies straight up until her position is two thirds of her height above the upper
        // edge: with a top of 768 and a height of 300 that is 968. The scene changes only when the
        // flight ends.
        bird->runAction(engine::Sequence::create(
            engine::MoveTo::create(kLeaveFlight, {bird->getPositionX(), screen().top.y + h * 2.f / 3.f}), leave));
    } else {
        // Without the mother the tutorial still leaves once her flight would have ended.
        runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveFlight), leave));
    }
}

// Answers true even when the scene is already being left. A profile that has finished the tutorial
// before goes on to the next scene, any other goes back to the menu.
bool TutorialScene::backPressed() {
    if (isLeaving() || !claimLeave()) return true;
    if (isDone())
        leaveTutorial(makeNextScene());
    else if (engine::Scene* menu = MenuScene::scene())
        zl::NativeManager::shared()->replaceScene(menu, kSceneCode);
    return true;
}

// The scene can be left in the middle of a stroke, so the tools get its end while the base scene
// has not yet run its own exit. demoTouch is null if the script never started.
void TutorialScene::onExit() {
    // No stroke stays open.
    if (demoTouch)
        for (Paint* tool : demoTools) tool->onTouchEnded(demoTouch.get(), &demoEvent);
    handPressed = false;
    MainGame::onExit();
}
