/*
 * Runs the main menu from entry to leaving for the game. Entering resets an unplayed profile,
 * builds the scenery and may start a content update; the bird, the music, the button bar and the
 * idle timer wait until the transition has finished. The logo and the bar's play button share
 * playPressed, so a second tap cannot start the game twice. Delayed steps go through runAfter as
 * actions of the layer. Leaving undoes the registrations and drops the bird and its stored arrival
 * action.
 */
#include "game/MenuScene.h"

#include <cstdlib>

#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/DataStorage.h"
#include "core/Debugger.h"
#include "core/KeyController.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "game/Bird.h"
#include "game/LevelManager.h"
#include "game/MyDialog.h"
#include "game/SelectLevelScene2.h"
#include "game/SpecialObjectsManager.h"
#include "game/TutorialScene.h"
#include "net/UpdaterManager.h"
#include "parents/ForParentsWebView.h"
#include "parents/Settings.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "platform/SplashFade.h"
#include "text/Translator.h"
#include "ui/AlertDialog2.h"
#include "ui/GameplayTimer.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSprite.h"
#include "ui/StandardButtons.h"

namespace {

// Names the scheduled idle check, so it can be told apart from other callbacks scheduled on the
// layer.
constexpr const char* kIdleKey = "MenuScene::checkIdle";
constexpr int kLevels = 60;
constexpr int kEggTypes = 11;
// The flight has to be shorter than the logo's delay: the bird lands at 3.2 seconds, the logo sets
// off at 3.5 and stands still at 4.5.
constexpr float kBirdFlightSeconds = 3.2f;
constexpr float kLogoDelaySeconds = 3.5f;
constexpr float kLogoSlideSeconds = 1.f;
constexpr unsigned kLandingStart = 471, kLandingEnd = 483;

engine::Rect visible() { return engine::Director::getInstance()->getVisibleRect(); }

// Pairs a rectangle, given as x, y, width and height, with the analytics event sent when a tap
// falls inside it.
struct SceneryArea {
    engine::Rect rect;
    const char* event;
};
// First hit wins: the four leaves under the bird, then the branch.
const SceneryArea kScenery[] = {
    {{171, 69, 56, 81}, "leaf under the bird "}, {{288, 113, 83, 79}, "leaf under the bird "},
    {{434, 64, 111, 92}, "leaf under the bird "}, {{549, 0, 102, 74}, "leaf under the bird "},
    {{0, 84, 1362, 352}, "Branch click"},
};

// Joins the profile's id and the name without a separator, so id "p1" and "egg_3" give "p1egg_3".
// Each profile keeps its own values this way.
std::string profileKey(const std::string& name) { return zl::Shared::getSelectedProfileId() + name; }

} // namespace

void goToGame() {
    // The stored key must keep this exact spelling, or the value saved under it is no longer found
    // and the default, false, sends the player to the tutorial again.
    const bool tutorialDone = zl::DataStorage::get<bool>(profileKey("tuturialDone"), zl::PersistentData, false);
    if (tutorialDone || zl::Debugger::flag2) {
        engine::Director::getInstance()->replaceScene(SelectLevelScene2::scene(false));
    } else {
        zl::NativeManager::shared()->replaceScene(TutorialScene::scene({}, false), 0);
    }
}

engine::Scene* MenuScene::scene() {
    MenuScene* layer = create();
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// Null when init fails. The layer is handed to the autorelease pool only after that check, so a
// failed one can be deleted directly.
MenuScene* MenuScene::create() {
    auto* layer = new MenuScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

MenuScene::~MenuScene() {
    removeTouchListener();
    if (birdArrival) birdArrival->release();
}

bool MenuScene::init() { return engine::Layer::init(); }

// The result has three states. For "de" after "en" it is true, for "de" on the first entry or
// after "de" it is false, and for "en" or "zh" it is empty. False still means that an update is
// started.
std::optional<bool> MenuScene::contentUpdateFor(const std::string& language, const std::string& last) {
    if (language == "en" || language == "zh") return std::nullopt;
    return !last.empty() && last != language;
}

// Kept in a static because a new menu is built for every visit, and a member would forget the
// language in between.
std::string& MenuScene::lastMenuLanguage() {
    static std::string language;
    return language;
}

void MenuScene::onEnter() {
    engine::Layer::onEnter();
    // Clears a listener from an earlier entry; without one the call does nothing.
    removeTouchListener();
    touchListener = engine::EventListenerTouchAllAtOnce::create();
    touchListener->retain();
    touchListener->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    zl::SplashFade::hide(1.f);
    setTouchEnabled(true);

    zl::BackKeyController::shared()->addDelegate(this, kBackKeyPriority);
    // Lets the play button and the logo work again if the same layer is entered a second time.
    playPressed = false;

    if (birdArrival) birdArrival->release();
    const engine::Rect v = visible();
    // Built here but started only by sendBirdIn, after the transition. The retain below keeps it
    // alive until then, since nothing else holds it. The bird starts at the same x, so it comes
    // straight down.
    birdArrival = engine::Sequence::create(engine::MoveTo::create(kBirdFlightSeconds, {v.getMidX() - 311, v.getMidY() + 28}),
                                           engine::CallFunc::create([this] { sendBirdInEnd(); }));
    birdArrival->retain();

    // While the profile has no finished pack every entry starts the game
    // afresh; this is also how the parents' progress reset reaches the
    // game's own keys.
    if (zl::Shared::getNumberOfFinishedLevel(false) == 0) reset();

    // Has to follow the reset: with flag2 set, loadScene marks all levels as completed, and a
    // later reset would wipe them again.
    loadScene();

    const std::string language = zl::Shared::langString;
    std::string& last = lastMenuLanguage();
    // The condition tests whether there is an answer, not whether it is true. An unchanged
    // language gives an answer of false and still starts the updater, with false as its flag.
    if (const std::optional<bool> changed = contentUpdateFor(language, last)) {
        if (auto* updater = zl::UpdaterManager::create(zl::Shared::getGameId(), this, *changed, false, false, "")) {
            // The callback and the parent are set before update() starts, so the updater can be
            // removed whenever it reports back.
            updater->setCallback([this, updater] { removeChild(updater, true); });
            addChild(updater);
            updater->update();
        }
    }
    // Stored for every language, also those without an update. Going from "de" to "en" and back to
    // "de" therefore counts as a change.
    last = language;

    zl::KeyController::shared()->addDelegate(this, kKeyPriority);
}

void MenuScene::loadScene() {
    const engine::Rect v = visible();
    if (engine::Sprite* background = engine::Sprite::create("pozadi-menu.png")) {
        if (zl::Shared::isRetina()) background->setScale(2.f);
        background->setPosition(v.getMidX(), v.getMidY());
        addChild(background, 0);
    }

    buttons = zl::StandardButtons::create();
    // The menu moves the bar itself, from off screen.
    buttons->moveButtons = true;
    // moveIn and moveOut are called from this scene's own transition methods, so the bar must not
    // move with transitions as well.
    buttons->moveWithTransitions = false;
    buttons->addButton(zl::StandardButtons::MoreGames, zl::StandardButtons::Callback{});
    buttons->addButton(zl::StandardButtons::ForParents, zl::StandardButtons::Callback{});
    buttons->addButton(zl::StandardButtons::Play, [this](engine::Ref* sender) { menuCallback(sender); });
    buttons->addButton(zl::StandardButtons::Settings, [this](engine::Ref* sender) { menuCallback(sender); });

    // The rest of the scene checks for null, so the menu still works when the bird cannot be
    // built.
    bird = Bird::create();
    if (bird) {
        // Places the bird above the visible area. With a visible height of 768 starting at 0, y is
        // 2 * 384 + 405 = 1173, and the flight ends at 384 + 28 = 412. It stays hidden until the
        // transition is over.
        bird->setPosition(v.getMidX() - 311, 2 * v.getMidY() + 405);
        bird->setVisible(false);
        addChild(bird);
    }

    buttons->setSoundEnabled(true);
    // Starts empty; showLogo adds the logo later. It has to exist by then, as showLogo uses it
    // without a check.
    logoMenu = zl::MMenu::create();
    logoMenu->setPosition(engine::Vec2::ZERO);
    addChild(logoMenu, 1);
    addChild(buttons, 1);

    if (zl::Debugger::flag1) {
        // The lambda inside captures nothing and builds a fresh menu, so the end of the video does
        // not depend on this one.
        buttons->addButton(zl::StandardButtons::FinalReward, [](engine::Ref*) {
            zl::SoundsController::shared()->pauseBackgroundMusic();
            zl::NativeManager::shared()->playVideo(
                "bonus",
                [] {
                    engine::Director::getInstance()->replaceScene(
                        engine::TransitionFade::create(0.7f, MenuScene::scene()));
                },
                false, false, false, false);
        });
    }
    if (zl::Debugger::flag2) {
        for (int level = 0; level < kLevels; ++level) LevelManager::shared()->addCompletedLevel(level);
    }
}

void MenuScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The idle time counts from here, so the time spent in the transition is left out.
    lastIdleTime = WallClockDate();
    schedule([this](float dt) { checkIdle(dt); }, kIdleCheckSeconds, kIdleKey);
    if (bird) bird->setVisible(true);
    sendBirdIn();
    zl::SoundsController::shared()->playBackgroundMusic("sounds/bg.mp3", true);
    buttons->moveIn();
}

void MenuScene::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    if (buttons) buttons->moveOut();
}

// The bird is removed and its pointer nulled, so later calls that test for it do nothing.
// Releasing the arrival action here leaves nothing for the destructor to release again.
void MenuScene::onExit() {
    removeTouchListener();
    zl::BackKeyController::shared()->removeDelegate(this);
    zl::KeyController::shared()->removeDelegate(this);
    if (bird) {
        bird->removeFromParentAndCleanup(true);
        bird = nullptr;
    }
    if (birdArrival) {
        birdArrival->release();
        birdArrival = nullptr;
    }
    engine::Layer::onExit();
}

// Called from onEnter, onExit and the destructor. Nulling the pointer makes repeated calls
// harmless, and the registration test skips a listener the dispatcher has already dropped.
void MenuScene::removeTouchListener() {
    if (!touchListener) return;
    if (touchListener->isRegistered()) getEventDispatcher()->removeEventListener(touchListener);
    touchListener->release();
    touchListener = nullptr;
}

void MenuScene::runAfter(float seconds, std::function<void()> then) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then))));
}

void MenuScene::sendBirdIn() {
    // Without a bird only the logo comes, on the layer's own clock.
    runAfter(kLogoDelaySeconds, [this] { showLogo(); });
    if (bird) {
        bird->runAction(birdArrival);
        bird->runAnimation(0);
    }
    zl::SoundsController::shared()->playEffect("sounds/effect-prilet.mp3", {}, 128, false);
}

void MenuScene::sendBirdInEnd() {
    if (!bird) return;
    // Repeating is switched off first, so the landing frames play once and do not loop after the
    // flight's animation.
    bird->setRepeat(false);
    bird->play(kLandingStart, kLandingEnd);
}

void MenuScene::showLogo() {
    const char* image = zl::Shared::langString == "zh" ? "logo_zh.png" : "logo.png";
    // The same picture is loaded three times because each node needs a sprite of its own: the
    // normal state, the pressed state and the shade laid over the pressed one.
    engine::Sprite* normal = engine::Sprite::create(image);
    engine::Sprite* selected = engine::Sprite::create(image);
    engine::Sprite* shade = engine::Sprite::create(image);
    // If the picture is missing there is no logo, and the game is started from the bar.
    if (!normal || !selected || !shade) return;
    shade->setColor(engine::Color3B::BLACK);
    shade->setOpacity(128);
    // A child is placed from its parent's lower left corner, so this anchor makes the shade cover
    // the pressed picture exactly.
    shade->setAnchorPoint({0.f, 0.f});
    selected->addChild(shade);

    auto* logo = zl::MenuItemSprite::create(normal, selected, [this](engine::Ref* sender) { onLogoClicked(sender); });
    logo->setTag(zl::StandardButtons::Play);
    logo->setAnchorPoint({0.5f, 0.5f});
    const engine::Rect v = visible();
    const engine::Size size = logo->getContentSize();
    // Leaves 20 units between the logo and the top edge. With a height of 200 and the top at 768,
    // the centre is at 648 and the upper edge at 748.
    const float y = v.getMaxY() - (size.height / 2 + 20);
    // One full width left of the edge puts the centred logo completely off screen; it then slides
    // in at the same height.
    logo->setPosition(v.getMinX() - size.width, y);
    logo->runAction(engine::MoveTo::create(kLogoSlideSeconds, {v.getMidX(), y}));
    logoMenu->addChild(logo);
}

void MenuScene::menuCallback(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // The tag tells the buttons apart, and a sender that is not a node counts as 0.
    const int type = node ? node->getTag() : 0;
    if (type == zl::StandardButtons::Play) {
        if (playPressed) return;
        FlurryAnalytics::logEvent("PLAY_title click");
        // Set at once, not after the delay, so that a second tap during the half second before
        // leaving is ignored.
        playPressed = true;
        runAfter(kLeaveDelay, [] { goToGame(); });
    } else if (type == zl::StandardButtons::Settings) {
        if (auto* settings = zl::Settings::create()) settings->open();
    } else if (type == zl::StandardButtons::ForParents) {
        FlurryAnalytics::logEvent("FOR PARENTS");
        pauseAnimations();
        runAfter(0.05f, [] { engine::Director::getInstance()->replaceScene(zl::ForParentsWebView::scene()); });
    }
}

void MenuScene::onLogoClicked(engine::Ref*) {
    if (playPressed) return;
    zl::StandardButtons* bar = buttons;
    bar->retain();
    // The time-is-up dialog may outlive this visit's bar only by its close.
    auto onClose = [bar] { bar->enableMenu(); };
    const bool timeIsUp = zl::GameplayTimer::getInstance()->checkTimeout("Main Menu", onClose, [] { goToGame(); });
    bar->release();
    // playPressed stays false on this way out, so the logo can be tapped again once the dialog is
    // closed.
    if (timeIsUp) return;
    playPressed = true;
    zl::SoundsController::shared()->playEffect("zlsounds/click.mp3", {}, 128, false);
    FlurryAnalytics::logEvent("ZELTO logo");
    runAfter(kLeaveDelay, [] { goToGame(); });
}

void MenuScene::checkIdle(float) {
    const WallClockDate now;
    // A negative microsecond part corrects the whole seconds. From 12 s 200000 µs to 17 s 100000
    // µs it is 5000 - 100 = 4900 milliseconds.
    const long elapsed = (now.seconds - lastIdleTime.seconds) * 1000 + (now.microseconds - lastIdleTime.microseconds) / 1000;
    engine::log("checkIdle %f", static_cast<double>(elapsed));
    // The check comes every 5 seconds and the limit is 4.5, which leaves half a second for a tick
    // that comes a little early.
    if (elapsed <= kIdleAfterMilliseconds) return;
    // Gives 0 to 3, so the default case stands for 3. The first two cases have a sound of their
    // own, which plays even without a bird.
    const int r = static_cast<int>(lrand48() % 4);
    engine::log("rand %d ", r);
    auto* sounds = zl::SoundsController::shared();
    switch (r) {
    case 0:
        sounds->playEffect("sounds/effect-stoji-mrka.mp3", {}, 128, false);
        if (bird) bird->runAnimation(4);
        break;
    case 1:
        sounds->playEffect("sounds/skrabani.mp3", {}, 128, false);
        if (bird) bird->runAnimation(5);
        break;
    case 2:
        if (bird) bird->runAnimation(9);
        break;
    default:
        if (bird) bird->runAnimation(6);
        break;
    }
    // Counts the next pause from this animation, not from the menu's start.
    lastIdleTime = now;
}

const char* MenuScene::sceneryEventAt(const engine::Vec2& point) {
    // The order of the table matters because areas overlap. The point (200, 100) lies in the first
    // leaf, x 171 to 227 and y 69 to 150, and also in the branch; it is reported as a leaf. The
    // point (600, 100) misses all leaves and falls to the branch.
    for (const SceneryArea& area : kScenery) {
        if (area.rect.containsPoint(point)) return area.event;
    }
    return nullptr;
}

void MenuScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Only the first finger counts; a tap by a further finger sends no event.
    if (touches.empty() || touches.front()->getID() > 0) return;
    if (const char* event = sceneryEventAt(touches.front()->getLocation())) {
        FlurryAnalytics::logEvent(event);
        lastSceneryEvent_ = event;
    }
}

bool MenuScene::backPressed() {
    // The bird and the layer are set running before the question is shown, in case they were
    // paused.
    if (bird) bird->resume();
    resume();
    zl::AlertDialog2* question = zl::AlertDialog2::create(
        this, [this](bool yes) { exit(yes); }, zl::tr["LABEL_DIALOG_EXIT"], zl::Translator::emptyResult);
    if (question) {
        question->showNegativeButton(engine::Color3B(153, 153, 153));
        question->showPositiveButton(engine::Color3B(0, 167, 181));
        question->show(false);
    }
    // Reports the key as handled, whether or not the question could be built.
    return true;
}

bool MenuScene::keyPressed(engine::KeyCode) { return false; }

// A no changes nothing here, and the menu goes on.
void MenuScene::exit(bool yes) {
    if (yes) engine::Director::getInstance()->end();
}

// Static, so it needs no menu on screen. The egg keys carry the selected profile's id, so the
// right profile must be selected before the call.
void MenuScene::reset() {
    LevelManager* levels = LevelManager::shared();
    for (int level = 0; level < kLevels; ++level) levels->removeCompletedLevel(level);
    SpecialObjectsManager::shared()->removeObjectsFromCCDefault();
    // Type 0, the plain egg, is always open.
    for (int n = 1; n <= kEggTypes; ++n)
        engine::UserDefault::getInstance()->setBoolForKey(profileKey("egg_" + std::to_string(n)), false);
    levels->setInfinityCounter(0);
    LevelManager::currLevel = 0;
}

// --- kept, not called -----------------------------------------------------------

void MenuScene::setFocus(int index) {
    // Ignores a position outside focusTypes, and does nothing until both the marker and the bar
    // exist.
    if (!focusMarker || !buttons || index < 0 || index >= static_cast<int>(focusTypes.size())) return;
    focusMarker->stopAllActions();
    focusMarker->runAction(engine::MoveTo::create(0.1f, buttons->getButtonPosition(focusTypes[static_cast<size_t>(index)])));
}

void MenuScene::showDialog(int id) {
    // Only this one id opens a dialog. It also becomes the dialog's tag, so the dialog can be
    // found through it.
    if (id != 109) return;
    const engine::Rect v = visible();
    MyDialog* dialog = MyDialog::dialogWithArray(MyDialog::Items{}, {v.getMaxX() + 200, v.getMaxY() + 170}, "btn.png");
    if (!dialog) return;
    addChild(dialog, 10, id);
    dialog->show(true);
}

void MenuScene::sendBirdAway() {
    if (!bird) return;
    const engine::Rect v = visible();
    bird->runAction(engine::MoveTo::create(
        0.5f, {bird->getPositionX(), v.getMaxY() + bird->getContentSize().height * 2.f / 3.f}));
    bird->runAnimation(1);
    // The second's wait is longer than the half-second flight, so the bird is out of view before
    // the scene changes.
    runAfter(1.f, [] {
        zl::NativeManager::shared()->replaceScene(engine::TransitionSlideInR::create(0.5f, MenuScene::scene()), 0);
    });
}

// Also used by menuCallback before the parents' page opens. resumeAnimations sets the same three
// going again, so the two must be changed together.
void MenuScene::pauseAnimations() {
    if (bird) bird->pause();
    if (buttons) buttons->pauseAllActions();
    pause();
}

void MenuScene::resumeAnimations() {
    if (bird) bird->resume();
    if (buttons) buttons->resumeAllActions();
    resume();
}

void MenuScene::muteFlurryCallback(engine::Ref*) {
    const bool soundOn = engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", true);
    // The event names what the click asks for: with the sound stored as on, or not stored at all,
    // it is the mute event.
    FlurryAnalytics::logEvent(soundOn ? "MUTE_title click" : "SOUND_title click");
}

void MenuScene::onForParentsCallbackClose() {
    if (bird) bird->resume();
    resume();
}
