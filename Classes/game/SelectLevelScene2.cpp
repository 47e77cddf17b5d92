/*
 * Turns the number of finished packs into button records, gives them with the background records
 * to the base scene's init, and then waits in update for the base's menu to fill. Once the buttons
 * are there, update labels two of them and centres the view on the current one. Presses lead to
 * the goTo methods, which replace the scene. The order of the records ties everything together: a
 * record's index picks its position and is the tag update looks for.
 */
#include "game/SelectLevelScene2.h"

#include <cstdio>

#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/KeyController.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"
#include "game/Freeplay.h"
#include "game/InfinityScene.h"
#include "game/LevelManager.h"
#include "game/MainGame.h"
#include "game/MenuScene.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/MMenu.h"

namespace {

constexpr const char* kButtonFolder = "select_level_screen/sls_buttons/";
constexpr const char* kLabelFont = "zlfonts/DAVirIror-Bold.ttf";

void click() { zl::SoundsController::shared()->playEffect("zlsounds/click.mp3", {}, 128, false); }

// Fixed English: these two names are not translated.
void attachLabel(engine::Node* button, const char* text, float size) {
    // Without a label the button simply stays unlabelled; the caller is not told.
    engine::Label* label = engine::Label::createWithTTF(text, getFont(kLabelFont), size);
    if (!label) return;
    label->setPosition(150.f, 50.f);
    button->addChild(label, 10);
}

} // namespace

// Indexed like the records of load_buttons: 0 to 11 are the packs, 12 is free painting and 13 the
// unlimited mode. The x values rise, so the packs follow one another from left to right.
const std::array<engine::Vec2, SelectLevelScene2::kButtons> SelectLevelScene2::button_positions = {{
    {534, 246}, {754, 483}, {1034, 294}, {1312, 479}, {1426, 199}, {1734, 339}, {2069, 236},
    {2318, 419}, {2642, 317}, {2932, 509}, {3100, 211}, {3345, 418}, {3683, 252}, {3867, 486},
}};

engine::Scene* SelectLevelScene2::scene(bool disabled) {
    auto* layer = new SelectLevelScene2();
    // A failed init yields null instead of an empty scene, so the caller has to check.
    if (!layer->init(disabled)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

SelectLevelScene2::~SelectLevelScene2() {
    // Repeats the removal of onExit, so that neither controller is left with a pointer to a
    // destroyed scene.
    zl::BackKeyController::shared()->removeDelegate(this);
    zl::KeyController::shared()->removeDelegate(this);
}

std::string SelectLevelScene2::packNumber(int pack) {
    char text[8];
    // Two digits with a leading zero, as the picture names need: 3 gives "03", 12 gives "12".
    std::snprintf(text, sizeof text, "%02d", pack);
    return text;
}

std::vector<zl::ButtonInfo> SelectLevelScene2::load_buttons() {
    // The lambdas below compare against this count, which init must have set before it calls this
    // method.
    const int n = finishedPacks;
    std::vector<zl::ButtonInfo> records;
    records.reserve(kButtons);
    auto add = [&](const std::string& image, std::function<void(engine::Ref*)> action) {
        // Read before the push, so the first record gets position 0. The table has kButtons
        // entries; a further add would need a further position.
        const size_t index = records.size();
        records.push_back({kButtonFolder + image, button_positions[index], std::move(action), false});
    };
    for (int i = 0; i < kPacks; ++i) {
        const std::string pack = packNumber(i + 1);
        // A pack has five levels and is entered at its first: i = 3 starts at level 15.
        const int level = i * 5;
        // With n = 3, packs 0 to 2 are complete, pack 3 is unlocked and the rest are locked. With
        // n = 12 no pack is left to unlock and all are complete.
        if (i < n) {
            add(pack + "_complete", [this, level](engine::Ref* sender) { goToLevel(level, sender); });
        } else if (i == n) {
            add(pack + "_unlocked", [this, level](engine::Ref* sender) { goToLevel(level, sender); });
        } else if (i > 2) {
            // A locked pack beyond the first three answers with a click sound but leads nowhere;
            // packs 1 and 2, the ones that can be locked below that, get an empty action.
            add(pack + "_locked", [](engine::Ref*) { click(); });
        } else {
            add(pack + "_locked", {});
        }
    }
    // Free painting opens with three finished packs, the unlimited mode with all twelve. The
    // numbers 13 and 14 are ignored by the methods that receive them.
    if (n > 2) add("crazy_egg", [this](engine::Ref* sender) { goToFreeplay(13, sender); });
    else add("crazy_egg_locked", {});
    if (n > 11) add("unlimited_mode", [this](engine::Ref* sender) { goToUnlimitedMode(14, sender); });
    else add("unlimited_mode_locked", [](engine::Ref*) { click(); });
    return records;
}

std::vector<zl::BackgroundInfo> SelectLevelScene2::load_bg() {
    std::vector<zl::BackgroundInfo> records;
    for (int n = 1; n <= kBackgrounds; ++n)
        records.push_back({"select_level_screen/sls_bg_" + std::to_string(n) + ".png", false});
    return records;
}

bool SelectLevelScene2::init(bool disabled) {
    centred = labelsDone = crazyLabelAdded = unlimitedLabelAdded = false;
    // Whole division: 14 completed levels count as 2 packs. This must come before load_buttons,
    // which reads the result.
    finishedPacks = LevelManager::shared()->getNbLevelCompleted() / 5;
    std::vector<zl::ButtonInfo> buttonRecords = load_buttons();
    std::vector<zl::BackgroundInfo> backgroundRecords = load_bg();
    std::vector<engine::MenuItem*> extra;
    std::vector<engine::Sprite*> sprites;
    zl::FlurryPic noAreas;
    if (!zl::SelectLevelScene::init(buttonRecords, backgroundRecords, extra, sprites, [this] { goHome(); }, "",
                                    noAreas))
        return false;
    // Holds only until onEnter, which enables the menus again.
    if (disabled) setMenuEnabled(false);
    arrowReady = false;
    return true;
}

void SelectLevelScene2::onEnter() {
    // The count is also the index of the unlocked pack: 3 finished packs make button 3 the current
    // one. With all twelve finished it is 12, the free painting button.
    currentIndex = static_cast<uint32_t>(finishedPacks);
    if (currentIndex > 11) allDone = true;
    zl::SelectLevelScene::onEnter();
    setMenuEnabled(true);
    zl::BackKeyController::shared()->addDelegate(this, 1);
    zl::KeyController::shared()->addDelegate(this, 0);
    addReady();
}

void SelectLevelScene2::onExit() {
    zl::SelectLevelScene::onExit();
    // Empties the shared texture cache, so pictures asked for through it later have to be loaded
    // anew.
    engine::TextureCache::getInstance()->removeAllTextures();
    zl::BackKeyController::shared()->removeDelegate(this);
    zl::KeyController::shared()->removeDelegate(this);
}

void SelectLevelScene2::update(float dt) {
    // The sliding alone: this scene shows no arrow towards the current pack.
    zl::SlidableScene::update(dt);
    // The buttons may not exist yet, so each frame looks again for those still missing. A flag per
    // label keeps a button found early from getting a second label while the other is awaited.
    if (!labelsDone && levelMenu) {
        if (!crazyLabelAdded) {
            if (engine::Node* b = levelMenu->getChildByTag(kFreePaintIndex)) {
                attachLabel(b, "Ruzaz Ive", 40.f);
                crazyLabelAdded = true;
            }
        }
        if (!unlimitedLabelAdded) {
            if (engine::Node* b = levelMenu->getChildByTag(kUnlimitedIndex)) {
                attachLabel(b, "Unlimited Mode", 32.f);
                unlimitedLabelAdded = true;
            }
        }
        labelsDone = crazyLabelAdded && unlimitedLabelAdded;
    }
    // Waits until the menu holds as many children as there are buttons, then centres once; doing
    // it on each frame would undo the child's sliding.
    if (!centred && levelMenu && levelMenu->getChildrenCount() >= buttons.size()) {
        centred = true;
        centerViewToButton(levelMenu->getChildByTag(static_cast<int>(currentIndex)));
    }
}

bool SelectLevelScene2::keyPressed(engine::KeyCode) { return false; }

void SelectLevelScene2::goToLevel(int level, engine::Ref*) {
    click();
    // With 2 finished packs, levels up to 10 pass. The second test is needed because finishedPacks
    // is a mere count: level 10 also requires that level 9 itself is completed. Level 0 skips that
    // test, having no predecessor.
    if (level > finishedPacks * 5) return;
    if (level > 1 && !LevelManager::shared()->isLevelCompleted(level - 1)) return;
    // The chosen level travels through this static; the scene call receives just an empty list.
    LevelManager::currLevel = level;
    zl::NativeManager::shared()->replaceScene(
        engine::TransitionSlideInB::create(kLevelSlideSeconds, MainGame::scene({})), 0);
}

void SelectLevelScene2::goToFreeplay(int, engine::Ref*) {
    zl::NativeManager::shared()->replaceScene(Freeplay::scene(), 0);
}

void SelectLevelScene2::goToUnlimitedMode(int, engine::Ref*) {
    zl::NativeManager::shared()->replaceScene(InfinityScene::scene({}), 0);
}

void SelectLevelScene2::goHome() { engine::Director::getInstance()->replaceScene(MenuScene::scene()); }

// --- kept, not called -----------------------------------------------------------

void SelectLevelScene2::setFocus(int index) {
    if (!focusMarker || index < 0 || index >= static_cast<int>(focusButtons.size())) return;
    engine::Node* button = focusButtons[static_cast<size_t>(index)];
    if (!button) return;
    // Only a pack moves the landscape, to bring its button to the middle of the screen;
    // checkBounds follows because that position may lie past an end.
    if (index < kPacks && content) {
        content->setPositionX(engine::Director::getInstance()->getVisibleRect().getMidX() - button->getPositionX());
        checkBounds();
    }
    focusMarker->stopAllActions();
    // The world position is taken after the landscape has moved, otherwise the marker would head
    // for the button's old place.
    focusMarker->runAction(engine::MoveTo::create(0.1f, button->convertToWorldSpaceAR(engine::Vec2::ZERO)));
}

void SelectLevelScene2::simulatePressButton(int index) {
    if (index < 0 || index >= static_cast<int>(focusButtons.size())) return;
    auto* item = dynamic_cast<engine::MenuItem*>(focusButtons[static_cast<size_t>(index)]);
    if (item && item->isEnabled()) item->activate();
    if (focusMarker) {
        focusMarker->removeFromParent();
        // Cleared with the removal, so a later setFocus returns early instead of using the removed
        // marker.
        focusMarker = nullptr;
    }
}

bool SelectLevelScene2::compareNodes(const engine::Node* a, const engine::Node* b) {
    // Strictly less, so it can serve as a sort order from left to right.
    return a->getPositionX() < b->getPositionX();
}
