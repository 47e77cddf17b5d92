/*
 * Shows one page of three packs as buttons whose picture and action follow from the stored
 * completion flags. onEnter builds the whole page, with stateOf judging each pack, and onExit
 * drops the button list. A press on an open pack stores its first level in LevelManager and
 * changes the scene after a short wait; the back, menu and runMenu handlers wait the same way
 * through later. The bar of standard buttons moves in and out with the scene transitions.
 */
#include "game/SelectLevelScene3.h"

#include <algorithm>
#include <string>
#include <vector>

#include "audio/SoundsController.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TransitionScene.h"
#include "engine/UserDefault.h"
#include "game/BirdColor.h"
#include "game/FakeMenuScene.h"
#include "game/LevelManager.h"
#include "game/MainGame.h"
#include "game/MenuScene.h"
#include "game/SelectLevelScene2.h"
#include "game/TutorialScene.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/CallFunc.h"
#include "ui/Label.h"
#include "ui/MMenu.h"
#include "ui/StandardButtons.h"

namespace {

constexpr int kSceneCode = 1;  // the code carries no meaning here

void click() { zl::SoundsController::shared()->playEffect("zlsounds/click.mp3"); }

// Runs the callback after half a second as an action of the node. The callbacks passed in capture
// plain values or nothing, so they do not depend on the button or sender still being there.
void later(engine::Node* node, std::function<void()> then) {
    node->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), zl::CallFunc::create(std::move(then))));
}

} // namespace

engine::Scene* SelectLevelScene3::scene() {
    engine::Scene* made = engine::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, though an empty one.
    if (SelectLevelScene3* layer = create()) made->addChild(layer);
    return made;
}

SelectLevelScene3* SelectLevelScene3::create() {
    auto* layer = new SelectLevelScene3();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

SelectLevelScene3::~SelectLevelScene3() { zl::BackKeyController::shared()->removeDelegate(this); }

bool SelectLevelScene3::init() { return engine::Layer::init(); }

// The upper limit is 9 because a page shows three packs: 9, 10 and 11 are the last.
int SelectLevelScene3::firstPack() { return std::clamp(LevelManager::shared()->pageFirstPack, 0, 9); }

// A pack covers levels 5 * pack to 5 * pack + 4. Pack 4 is grey until level 19, the last of pack
// 3, is completed, then white, and coloured once level 24 is completed. Packs 0, 3, 6 and 9 skip
// the first test and so are never grey. With flag6 set, each pack counts as coloured.
SelectLevelScene3::PackState SelectLevelScene3::stateOf(int pack) {
    if (zl::Debugger::flag6) return PackState::Coloured;
    LevelManager* levels = LevelManager::shared();
    if (pack % 3 != 0 && !levels->isLevelCompleted(5 * pack - 1)) return PackState::Grey;
    return levels->isLevelCompleted(5 * pack + 4) ? PackState::Coloured : PackState::White;
}

void SelectLevelScene3::onEnter() {
    engine::Layer::onEnter();
    zl::BackKeyController::shared()->addDelegate(this, 9999);
    // Reopens the page for presses; packPressed sets it to block further ones.
    leaving = false;
    // Button tags are multiples of 5, so 1 matches no button until a white pack puts its own tag
    // here.
    pulsingTag = 1;
    setTouchEnabled(true);

    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    const engine::Vec2 centre(visible.getMidX(), visible.getMidY());
    const float s = zl::Shared::isRetina() ? 2.f : 1.f;
    if (engine::Sprite* background = engine::Sprite::create("pozadi-select-levels.png")) {
        background->setPosition(centre);
        background->setScale(s);
        addChild(background);
    }
    bar = zl::StandardButtons::create();
    if (bar) {
        // The Home button shares the back handler, so both lead to the same scene.
        bar->addButton(zl::StandardButtons::Home, [this](engine::Ref*) { backPressed(); });
        bar->setSoundEnabled(true);
        addChild(bar, 40);
    }
    zl::MMenu* menu = zl::MMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 30);
    if (zl::Label* title = zl::Label::create(zl::Translator::Result("LABEL_LEVELS"),
                                             getFont("zlfonts/DAVirIror-Regular.ttf"), 60.f, engine::Size::ZERO,
                                             engine::TextHAlignment::CENTER)) {
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(centre.x, visible.getMaxY() - 75.5f);
        addChild(title, 31);
    }

    // The place comes from pack % 3, not from the order on the page: a page starting at pack 1
    // puts packs 1, 2 and 3 at places 1, 2 and 0.
    const engine::Vec2 places[3] = {{centre.x - 285.f, centre.y - 75.f},
                                    {centre.x, centre.y + 130.f},
                                    {centre.x + 270.f, centre.y - 195.f}};
    const int first = firstPack();
    for (int pack = first; pack <= first + 2; ++pack) {
        const PackState state = stateOf(pack);
        const std::string base = "levels/button-level" + std::to_string(pack + 1);
        // File names count packs from 1: a white pack 3 uses
        // "levels/button-level4-bily-normal.png", and a coloured one has no colour word,
        // "levels/button-level4-normal.png".
        const std::string ending = state == PackState::Grey ? "-sedy-" : state == PackState::White ? "-bily-" : "-";
        engine::Sprite* normal = engine::Sprite::create(base + ending + "normal.png");
        engine::Sprite* pressed = engine::Sprite::create(base + ending + "hower.png");
        // Without its normal picture a pack is left out of the page; a missing pressed picture
        // does not stop it.
        if (!normal) continue;
        engine::MenuItem::Callback press;
        // A grey button stays pressable, so that the press is heard and logged, but it opens
        // nothing.
        if (state == PackState::Grey)
            press = [](engine::Ref*) {
                click();
                FlurryAnalytics::logEvent("Inaccessible levels click");
            };
        else
            press = [this](engine::Ref* sender) { packPressed(dynamic_cast<engine::MenuItem*>(sender)); };
        auto* button = engine::MenuItemSprite::create(normal, pressed, press);
        // The tag is the pack's first level; packPressed reads the level to start from it.
        button->setTag(5 * pack);
        button->setPosition(places[pack % 3]);
        button->setScale(s);
        // A white pack grows by 0.2 and shrinks back, half a second each way, without end. Should
        // a page hold several white packs, the last one built leaves its tag in pulsingTag.
        if (state == PackState::White) {
            button->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.5f, s + 0.2f), engine::ScaleTo::create(0.5f, s))));
            pulsingTag = 5 * pack;
        }
        buttons.pushBack(button);
        menu->addChild(button);
    }
    // The first arrow lies midway between places 0 and 1: half of -285 is -142.5, and half of -75
    // + 130 is 27.5. Both lie at order 29, beneath the menu at 30.
    for (const auto& [position, angle] : {std::pair{engine::Vec2(centre.x - 142.5f, centre.y + 27.5f), -45.f},
                                          std::pair{engine::Vec2(centre.x + 135.f, centre.y - 47.5f), 45.f}})
        if (engine::Sprite* arrow = engine::Sprite::create("sipka.png")) {
            arrow->setPosition(position);
            arrow->setRotation(angle);
            addChild(arrow, 29);
        }
}

void SelectLevelScene3::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Waits for the end of the transition, so the bar moves in over a scene that has come to rest.
    if (bar) bar->moveIn();
}

void SelectLevelScene3::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    if (bar) bar->moveOut();
}

void SelectLevelScene3::onExit() {
    // Gives up the list's hold on the buttons; the next onEnter starts filling it from empty.
    buttons.clear();
    zl::BackKeyController::shared()->removeDelegate(this);
    engine::Layer::onExit();
}

void SelectLevelScene3::packPressed(engine::MenuItem* button) {
    // The scene changes only after half a second, and a second press in that time would queue a
    // second change. The null test covers a sender that is no menu item.
    if (leaving || !button) return;
    leaving = true;
    click();
    const int level = button->getTag();
    LevelManager::currLevel = level;
    // Must follow the page's building in onEnter, where pulsingTag gets the tag of a white pack;
    // the event tells whether the child chose that one.
    FlurryAnalytics::logEvent(level == pulsingTag ? "Accessible level pulsing_SubSelect"
                                                  : "Accessible level not pulsing_SubSelect");
    // The level is copied into the callback, so the choice stands whatever happens to the button.
    // Level 0 opens the tutorial, the others the game.
    later(this, [level] {
        const std::vector<BirdColor> none;
        engine::Scene* next = level == 0 ? TutorialScene::scene(none, false) : MainGame::scene(none);
        zl::NativeManager::shared()->replaceScene(engine::TransitionSlideInB::create(0.7f, next), kSceneCode);
    });
}

bool SelectLevelScene3::backPressed() {
    FlurryAnalytics::logEvent("BACK arrow_SubSelect click");
    // The pack scene is built inside the callback, so it reads the completed levels when the wait
    // is over, not at the press.
    later(this, [] {
        zl::NativeManager::shared()->replaceScene(engine::TransitionSlideInL::create(0.5f, SelectLevelScene2::scene(false)),
                                                  kSceneCode);
    });
    return true;
}

void SelectLevelScene3::menuCallback(engine::Ref* sender) {
    click();
    LevelManager::shared()->tableEnabled = true;
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node counts as tag 0 and so takes the last branch below, to the main
    // menu.
    const int tag = node ? node->getTag() : 0;
    later(this, [tag] {
        engine::Scene* next = nullptr;
        if (tag == 101)
            next = engine::TransitionSlideInR::create(0.5f, FakeMenuScene::scene(4));
        else if (tag == 106)
            next = engine::TransitionSlideInR::create(0.5f, SelectLevelScene2::scene(false));
        else
            next = engine::TransitionSlideInB::create(0.7f, MenuScene::scene());
        zl::NativeManager::shared()->replaceScene(next, kSceneCode);
    });
}

void SelectLevelScene3::runMenu() {
    engine::log("run menu");
    // Unlike packPressed this leaves LevelManager::currLevel as it is and changes the scene
    // without a transition.
    later(this, [] {
        zl::NativeManager::shared()->replaceScene(MainGame::scene(std::vector<BirdColor>{}), kSceneCode);
    });
}

void SelectLevelScene3::soundClick(engine::Ref* sender) {
    click();
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    // Any toggle position but the first means mute. A sender that is no toggle gives false, which
    // turns the sound on.
    soundOnOff(toggle && toggle->getSelectedIndex() != 0);
}

// True silences: it stores soundEnabled as false and pauses the music, while false stores true and
// resumes it. The flush writes the choice out at once.
void SelectLevelScene3::soundOnOff(bool on) {
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey("soundEnabled", !on);
    if (on)
        zl::SoundsController::shared()->pauseBackgroundMusic();
    else
        zl::SoundsController::shared()->resumeBackgroundMusic();
    store->flush();
}

void SelectLevelScene3::muteFlurryCallback(engine::Ref*) {
    // Names the change about to happen, judged by the stored setting, so it fits a call made
    // before soundOnOff stores the new value. An unset key counts as sound on.
    FlurryAnalytics::logEvent(engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", true)
                                  ? "MUTE click_SubSelect"
                                  : "SOUND ON click_SubSelect");
}

void SelectLevelScene3::lockedCallback(engine::Ref*) { click(); }

void SelectLevelScene3::onLockedItemClick(engine::Ref*) {
    engine::log("locked");
    click();
}

void SelectLevelScene3::onUnopenedItemClick(engine::Ref*) {
    engine::log("unopened");
    // Uses a sound of its own in place of the click the locked items give.
    zl::SoundsController::shared()->playEffect("sounds/nelze-neco-udelat.mp3");
}

void SelectLevelScene3::blockedLevelCallback2(engine::Ref*) {}
