/*
 * Builds and runs the free-painting scene, from its egg, pots and bird to the sticker shelf, help
 * pop-up and photo. Entering the scene does the building: the unlocked egg types are listed first,
 * then the nodes are made, then the stickers are read for the shelf. The bird's flight and the
 * idle timer wait until the transition has finished. Switching eggs replaces the egg node, so the
 * tools and the shelf stickers must be pointed at the new one each time. The busy flag, shared by
 * the arrows, the back key and the photo, turns away input while one of these steps is under way.
 */
#include "game/Freeplay.h"

#include <algorithm>
#include <cstdlib>

#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/Debugger.h"
#include "core/Shared.h"
#include "engine/Actions.h"
#include "text/Translator.h"
#include "engine/MenuItem.h"
#include "engine/ScreenCapture.h"
#include "engine/Scheduler.h"
#include "engine/Image.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "game/AdvSprite.h"
#include "game/Bird.h"
#include "game/Duster.h"
#include "game/Egg.h"
#include "game/EggSceneSteps.h"
#include "game/FreePlayEggMask.h"
#include "game/FreePlayMask.h"
#include "game/FreePlayObject.h"
#include "game/FreePlaySprite.h"
#include "game/LevelManager.h"
#include "game/MyDialog.h"
#include "game/PhotoPreviewDialog.h"
#include "game/Paint.h"
#include "game/SelectLevelScene2.h"
#include "game/SpecialObjectsManager.h"
#include "game/Util.h"
#include "platform/FlurryAnalytics.h"
#include "platform/NativeManager.h"
#include "ui/CallFunc.h"
#include "ui/ContextMenu.h"
#include "ui/MMenu.h"
#include "ui/MenuItemImage.h"

namespace {

// Scheduling and unscheduling must use this same key, or the idle check would not be found again
// on exit.
constexpr const char* kIdleKey = "Freeplay.checkIdle";

struct Screen {
    engine::Vec2 centre;
    engine::Vec2 right;
};

// Measured from the visible origin, not from zero. With origin (0, 0) and size 1024 x 768 the
// centre is (512, 384) and the middle of the right edge is (1024, 384).
Screen screen() {
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    return {{origin.x + size.width / 2.f, origin.y + size.height / 2.f},
            {origin.x + size.width, origin.y + size.height / 2.f}};
}

// The seconds become a double before the multiplication, so a large clock value cannot overflow an
// integer. 2 seconds and 500000 microseconds give 2500.
double millis(const WallClockDate& date) {
    return static_cast<double>(date.seconds) * 1000.0 + static_cast<double>(date.microseconds / 1000);
}

zl::CallFunc* call(std::function<void()> fn) { return zl::CallFunc::create(std::move(fn)); }

void playEffect(const char* file) { (void)zl::SoundsController::shared()->playEffect(file); }

} // namespace

// When the selection scene cannot be made, nothing is replaced and the current scene stays on
// screen.
void goBack() {
    if (engine::Scene* next = SelectLevelScene2::scene(false))
        zl::NativeManager::shared()->replaceScene(next, Freeplay::kSceneCode);
}

// ------------------------------------------------------------------ creation

engine::Scene* Freeplay::scene() {
    Freeplay* layer = create();
    if (!layer) return nullptr;
    auto* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

Freeplay* Freeplay::create() {
    auto* layer = new Freeplay();
    layer->lastActivity = WallClockDate();
    if (!layer->init()) {
        // Plain delete is right here, since the layer has not yet been handed to the autorelease
        // pool.
        delete layer;
        return nullptr;
    }
    // From here the pool holds the creating reference, so the caller must add the layer to a
    // parent, as scene() does, or retain it.
    layer->autorelease();
    return layer;
}

Freeplay::~Freeplay() {
    // The pointer is static and outlives this layer. It is cleared only while it still names this
    // layer's egg, because a newer visit may already have stored its own.
    if (FreePlaySprite::myEgg == bigEgg) FreePlaySprite::myEgg = nullptr;
}

// No nodes are built here; that happens in onEnter, which needs the stored unlocks and the
// selected profile.
bool Freeplay::init() { return zl::GameScene::init(); }

// ------------------------------------------------------------------ building

void Freeplay::loadScene() {
    // Expects eggTypes to be filled and sorted already, because the first egg and the choice to
    // show arrows both depend on it.
    const Screen s = screen();
    const float cx = s.centre.x;
    const float cy = s.centre.y;

    if (auto* background = engine::Sprite::create("pozadi-game-maska-crazyEggs.png")) {
        if (zl::Shared::isRetina()) background->setScale(2.f);
        background->setPosition(s.centre);
        addChild(background, 5);
    }

    bird = Bird::create();
    if (bird) {
        // Starts above the screen, straight over its landing place, as both use x = cx - 311. With
        // the origin at 0 and a height of 768, cy is 384 and the bird waits at y = 1173, 405
        // points above the top edge.
        bird->setPosition(cx - 311.f, 2.f * cy + 405.f);
        bird->setVisible(false);
        addChild(bird, 10);
    } else {
        engine::log("free painting: no mother bird");
    }

    // The first entry matches eggIndex 0, which onEnter has just set. After sorting it need not be
    // type 0, so the type is read from the list.
    const int firstType = eggTypes.empty() ? 0 : eggTypes.at(0)->getValue();
    bigEgg = Egg::create(firstType);
    if (bigEgg) {
        bigEgg->setPosition(cx, cy + 25.f);
        bigEgg->setTag(kEggTag);
        bigEgg->addListener(this, [this] { onEggPaint(); });
        addChild(bigEgg, 1);
    }

    // A pot selected in an earlier scene must not paint this scene's egg.
    Paint::id = -1;
    // The egg has to be created before this point, since its pointer is handed to the pots here
    // and to the duster below.
    eggscene::addPots(this, bigEgg, 15, yellowPot, bluePot, redPot);
    duster = Duster::create();
    if (duster) {
        duster->addListener(bigEgg, &Egg::collize);
        duster->setPosition(cx + 175.f, cy + 185.f);
        duster->setEnabled(true);
        addChild(duster, 999);
    }

    arrowMenu = zl::MMenu::create();
    arrowMenu->setPosition(0.f, 0.f);
    addChild(arrowMenu, 15);
    // With a single egg type there is nothing to switch to. Both arrows then stay null, which is
    // why the other methods test them before use.
    if (eggTypes.size() >= 2) {
        const float eggHeight = bigEgg ? bigEgg->getContentSize().height : 0.f;
        auto arrow = [this](const char* normal, const char* hover, int tag) -> engine::MenuItem* {
            auto* item = zl::MenuItemImage::create(normal, hover, [this](engine::Ref* sender) { menuUpDownCallback(sender); });
            if (!item) return nullptr;
            item->setTag(tag);
            arrowMenu->addChild(item, 0, tag);
            return item;
        };
        backwardArrow = arrow("left.png", "left-hover.png", kBackwardTag);
        forwardArrow = arrow("right.png", "right-hover.png", kForwardTag);
        // The backward arrow's width places both arrows. A width of 80 puts their centres at cx -
        // 50 and cx + 50, which leaves a gap of 20 points between two images of equal width.
        const float a = backwardArrow ? backwardArrow->getContentSize().width : 0.f;
        if (backwardArrow) backwardArrow->setPosition(cx - a / 2.f - 10.f, cy + eggHeight / 2.f + 120.f);
        if (forwardArrow) forwardArrow->setPosition(cx + a / 2.f + 10.f, cy + eggHeight / 2.f + 120.f);
    }

    contextMenu = zl::ContextMenu::create();
    if (contextMenu) {
        contextMenu->addButton(zl::ContextMenu::Home, [this](engine::Ref*) { backPressed(); });
        contextMenu->addButton(zl::ContextMenu::Sound, [this](engine::Ref*) { muteFlurryCallback(); });
        contextMenu->addButton(zl::ContextMenu::Help, [this](engine::Ref* sender) { menuCallback(sender); });
        addChild(contextMenu, kContextMenuZ);
    }
}

// Must run before the shelf is loaded, because the row count and the cells are taken from this
// list.
void Freeplay::readObjects() { stickers = SpecialObjectsManager::shared()->getTakenArray(); }

void Freeplay::onEnter() {
    zl::GameScene::onEnter();
    // Starts a timed event that onExit ends under the same name.
    FlurryAnalytics::logEvent(kTimedEvent, true);
    zl::BackKeyController::shared()->addDelegate(static_cast<zl::BackKeyDelegate*>(this), kBackPriority);
    // Remembered so that onExit removes the delegate once for this registration.
    registered_ = true;

    // The drag state is process-wide; a visit that ended during a flight
    // must not leave it claimed for the visits after it.
    g_RunningAction = false;
    g_RunningActionAdv = false;
    lastSprite = nullptr;
    lastTouch = nullptr;
    FreePlaySprite::currentId = -1;
    LevelManager::shared()->stickerTouched = false;

    // Created before the shelf, as tableCellAtIndex passes the mask to each sticker sprite it
    // makes.
    eggMask = FreePlayEggMask::create();
    addChild(eggMask, kEggMaskZ, kEggMaskTag);

    eggTypes.clear();
    // Type 0 needs no unlocking, so the list has at least one entry. Types 1 to 11 are looked up
    // per profile, type 3 under the profile id followed by "egg_3", and a missing key counts as
    // locked. The debug flag adds them all.
    eggTypes.pushBack(engine::BoxedInteger::create(0));
    auto* store = engine::UserDefault::getInstance();
    const std::string profile = zl::Shared::getSelectedProfileId();
    for (int n = 1; n <= 11; ++n)
        if (store->getBoolForKey(profile + "egg_" + std::to_string(n), false) || zl::Debugger::flag5)
            eggTypes.pushBack(engine::BoxedInteger::create(n));
    // The stable sort keeps types that compare as equal in the ascending order in which they were
    // added.
    std::stable_sort(eggTypes.begin(), eggTypes.end(),
                     [](const engine::BoxedInteger* a, const engine::BoxedInteger* b) { return Util::mordereggs(a, b); });

    eggIndex = 0;
    // Comes after the sort and the index reset, because the new egg is taken from the front of the
    // list.
    loadScene();
    readObjects();

    const Screen s = screen();
    panel = engine::Sprite::create("panel.png");
    // A missing panel image counts as width 0, so the shelf and its backing are still placed,
    // measured from the screen edge itself.
    const float p = panel ? panel->getContentSize().width : 0.f;
    if (panel) {
        panel->setPosition(s.right.x - p / 2.f, s.centre.y + 120.f);
        addChild(panel, 10);
    }
    FreePlayMask* backing = FreePlayMask::create();
    backing->setAnchorPoint({0.5f, 0.5f});
    backing->setPosition(s.right.x - p / 2.f - 90.f, s.centre.y - 230.f);
    addChild(backing, 10);

    shelf = engine::TableView::create(this, engine::Size(200.f, 552.f));
    shelf->setDirection(engine::ScrollView::Direction::VERTICAL);
    shelf->setAnchorPoint({0.5f, 0.5f});
    shelf->setPosition(s.right.x - p / 2.f - 100.f, s.centre.y - 260.f);
    shelf->setDelegate(this);
    shelf->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    addChild(shelf, 11);
    // Asks this layer for rows and cells, so the stickers, mask, egg and arrow menu must all be in
    // place by now.
    shelf->reloadData();

    // Kept in a retained member because the action is made here but run only after the transition;
    // an autoreleased one would be gone by then. Its last step hands over to sendBirdInEnd.
    birdInAction.reset(engine::Sequence::create(engine::MoveTo::create(kBirdFlight, {s.centre.x - 311.f, s.centre.y + 28.f}),
                                                call([this] { sendBirdInEnd(); })));
}

void Freeplay::onEnterTransitionDidFinish() {
    zl::GameScene::onEnterTransitionDidFinish();
    // Restarts the idle clock, so the time spent loading and in the transition does not count as
    // idleness.
    lastActivity = WallClockDate();
    schedule([this](float dt) { checkIdle(dt); }, kIdleInterval, kIdleKey);
    if (bird) bird->setVisible(true);
    sendBirdIn();
}

void Freeplay::onExitTransitionDidStart() { zl::GameScene::onExitTransitionDidStart(); }

void Freeplay::onExit() {
    zl::GameScene::onExit();
    unschedule(kIdleKey);
    FlurryAnalytics::endTimedEvent(kTimedEvent);
    if (registered_) {
        zl::BackKeyController::shared()->removeDelegate(static_cast<zl::BackKeyDelegate*>(this));
        registered_ = false;
    }
    engine::TextureCache::getInstance()->removeAllTextures();
    if (bird) {
        // Removing the bird also stops a flight still running, whose final callback points at this
        // layer. With the pointer nulled, later calls that test the bird skip it.
        bird->removeFromParent();
        bird = nullptr;
    }
    birdInAction.reset();
    helpDialog.reset();
}

// ------------------------------------------------------------------ the egg

void Freeplay::changeEggTo(int type) {
    if (bigEgg) {
        // The parent may hold the last reference to the egg, so the pointer is cleared at once and
        // must not be used after the removal.
        bigEgg->removeFromParent();
        bigEgg = nullptr;
    }
    const Screen s = screen();
    bigEgg = Egg::create(type);
    if (bigEgg) {
        bigEgg->setPosition(s.centre.x, s.centre.y + 25.f);
        bigEgg->setTag(kEggTag);
        bigEgg->addListener(this, [this] { onEggPaint(); });
        addChild(bigEgg, 0);
    }
    // The tools still point at the egg just removed and are redirected before they can paint
    // again. If the new egg could not be made, they receive null.
    for (Paint* tool : {yellowPot, bluePot, redPot, static_cast<Paint*>(duster)})
        if (tool) tool->updateListener(bigEgg);
    // Rebuilding the cells also stores the new egg in FreePlaySprite::myEgg, so dragged stickers
    // aim at the egg now shown.
    if (shelf) shelf->reloadData();
}

void Freeplay::menuUpDownCallback(engine::Ref* sender) {
    if (busy) {
        engine::log("isClicked");
        return;
    }
    busy = true;
    if (backwardArrow) backwardArrow->setEnabled(false);
    if (forwardArrow) forwardArrow->setEnabled(false);
    playEffect("zlsounds/click.mp3");
    const int count = static_cast<int>(eggTypes.size());
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is no node gets tag 0, which matches neither arrow. The index then stays as it
    // is and the same egg type is built afresh.
    const int tag = node ? node->getTag() : 0;
    if (tag == kBackwardTag) {
        FlurryAnalytics::logEvent("BACKWARD click");
        // Wraps at both ends: with 3 types, backward from 0 gives 2, and forward from 2 gives 3 %
        // 3 = 0.
        eggIndex = eggIndex == 0 ? count - 1 : eggIndex - 1;
    } else if (tag == kForwardTag) {
        FlurryAnalytics::logEvent("FORWARD click");
        eggIndex = count > 0 ? (eggIndex + 1) % count : 0;
    }
    // The range check also covers an empty list, where going backward from 0 gives -1.
    if (eggIndex >= 0 && eggIndex < count) changeEggTo(eggTypes.at(static_cast<size_t>(eggIndex))->getValue());
    // The lock is lifted 0.05 seconds later, not at once, so a second tap in that time is turned
    // away. The arrow can carry the delay because it survives the change of egg.
    auto unlock = engine::Sequence::create(engine::DelayTime::create(kBusyLock), call([this] { changeIsClicked(); }));
    if (forwardArrow)
        forwardArrow->runAction(unlock);
    else
        runAction(unlock);
}

void Freeplay::changeIsClicked() {
    busy = false;
    if (backwardArrow) backwardArrow->setEnabled(true);
    if (forwardArrow) forwardArrow->setEnabled(true);
}

// ------------------------------------------------------------------ the bird

void Freeplay::onEggPaint() {
    // Picks one of two reactions at random, while the sound below is the same for both and plays
    // even without a bird.
    if (bird) (void)bird->runAnimation(lrand48() % 2 == 0 ? 8 : 9);
    playEffect("sounds/nabarveni-vajicka.mp3");
}

void Freeplay::sendBirdIn() {
    if (bird && birdInAction) {
        bird->runAction(birdInAction.get());
        (void)bird->runAnimation(0);
    }
    playEffect("sounds/effect-prilet.mp3");
}

void Freeplay::sendBirdInEnd() {
    if (!bird) return;
    bird->setRepeat(false);
    bird->play(471, 483);
}

void Freeplay::checkIdle(float) {
    const WallClockDate now;
    // Called every 5 seconds with a limit of 4500 ms, so a tick one full interval after the last
    // reset passes (5000 > 4500) even if it comes slightly early. Exactly 4500 does not pass.
    if (millis(now) - millis(lastActivity) <= kIdleMillis) return;
    switch (lrand48() % 3) {
    case 0:
        if (bird) (void)bird->runAnimation(4);
        playEffect("sounds/effect-stoji-mrka.mp3");
        break;
    case 1:
        if (bird) (void)bird->runAnimation(5);
        playEffect("sounds/skrabani.mp3");
        break;
    default:
        if (bird) (void)bird->runAnimation(6);
        break;
    }
    // Restarts the clock after an idle act, so the next one again needs more than 4500 ms of
    // quiet.
    lastActivity = WallClockDate();
}

// ------------------------------------------------------------------ help and sound

void Freeplay::menuCallback(engine::Ref*) {
    // Effects stay paused until onTutorialCallbackClick, which both the close button and a tap
    // outside lead to.
    zl::SoundsController::shared()->pauseAllEffects();
    MyDialog::Items items;
    if (auto* close = zl::MenuItemImage::create("tutorial/krizek.png", "tutorial/krizek-hover.png",
                                                [this](engine::Ref* sender) { onCloseCallback(sender); })) {
        close->setAnchorPoint({1.f, 1.f});
        close->setPosition(465.f, 265.f);
        items.pushBack(close);
    }
    // An earlier pop-up still open goes first, so only one is ever held.
    if (helpDialog) helpDialog->dismiss();
    helpDialog.reset(MyDialog::dialogWithArray(items, screen().centre, "tutorial/eggs-help1.png",
                                               engine::Color4B(33, 35, 36, 200), false));
    if (helpDialog) {
        helpDialog->outsideTapCallback = [this](bool outside) { onTutorialCallbackClick(outside); };
        addChild(helpDialog.get(), kHelpDialogZ, kHelpDialogTag);
        helpDialog->show(true);
    }
    if (bird) {
        // Has to be read before the pause below, so that closing the help resumes the bird only if
        // it was playing.
        birdWasPlaying_ = bird->isPlaying();
        bird->pause();
    }
    FlurryAnalytics::logEvent("TUTORIAL click");
}

void Freeplay::onTutorialCallbackClick(bool outside) {
    zl::SoundsController::shared()->resumeAllEffects();
    FlurryAnalytics::logEvent("TUTORIAL click", "TUTORIAL click",
                              outside ? "Outside pop-up_tutorial click" : "X_tutorial click", false);
    if (helpDialog) {
        // The local copy keeps the dialog alive while it is dismissed. The member is emptied
        // first, so a callback arriving during the dismissal finds no dialog and does not dismiss
        // it twice.
        Retained<MyDialog> dialog = helpDialog;
        helpDialog.reset();
        dialog->dismiss();
    }
    if (bird && birdWasPlaying_) bird->resumeAnimation();
    birdWasPlaying_ = false;
}

void Freeplay::onCloseCallback(engine::Ref*) { onTutorialCallbackClick(false); }

// Only logs: the stored setting is read, not changed. A missing key counts as sound on and gives
// "MUTE click".
void Freeplay::muteFlurryCallback() {
    const bool soundOn = engine::UserDefault::getInstance()->getBoolForKey("soundEnabled", true);
    FlurryAnalytics::logEvent(soundOn ? "MUTE click" : "SOUND click");
}

// ------------------------------------------------------------------ the shelf

void Freeplay::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}
void Freeplay::scrollViewDidScroll(engine::ScrollView*) {}
void Freeplay::scrollViewDidZoom(engine::ScrollView*) {}
engine::Size Freeplay::cellSizeForTable(engine::TableView*) { return {200.f, 120.f}; }

ssize_t Freeplay::numberOfCellsInTableView(engine::TableView*) {
    const auto count = static_cast<ssize_t>(stickers.size());
    // Five stickers get a sixth, blank row: at 120 points a row the content grows from 600 to 720
    // in a window 552 high. Other counts are passed on unchanged.
    return count == 5 ? 6 : count;
}

engine::TableViewCell* Freeplay::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // Answers the extra row with a blank cell: with 5 stickers, index 5 is not below the size. The
    // check also protects the stickers.at call further down.
    if (stickers.empty() || idx < 0 || static_cast<size_t>(idx) >= stickers.size()) return engine::TableViewCell::create();
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildren();
    else
        cell = engine::TableViewCell::create();
    FreePlayObject* sticker = stickers.at(static_cast<size_t>(idx));
    FreePlaySprite* sprite = FreePlaySprite::create(sticker, this, eggMask, static_cast<int>(idx), table, arrowMenu);
    FreePlaySprite::myEgg = bigEgg;
    // A reused cell may have been hidden for a sticker that is on the egg, so it is shown again
    // before the new sticker is examined.
    cell->setVisible(true);
    if (!sprite) return cell;
    sprite->setAnchorPoint({0.5f, 0.5f});
    // The middle of the 200 x 120 cell; a change in cellSizeForTable must be matched here.
    sprite->setPosition(100.f, 60.f);
    cell->addChild(sprite, 1, FreePlaySprite::kCellTag);
    sprite->touchable = true;
    // A sticker already on the egg keeps its row but is not shown. Hiding the cell is not enough,
    // since shelf stickers see touches wherever they fall, so the sprite is made untouchable too.
    if (sticker->onEgg) {
        engine::log("nastavuju is touchable na false %d", sticker->index);
        cell->setVisible(false);
        sprite->touchable = false;
    }
    return cell;
}

// ------------------------------------------------------------------ leaving

bool Freeplay::backPressed() {
    FlurryAnalytics::logEvent("BACK arrow_crazy click");
    // A press during an egg change or a photo is ignored, and so is a second press once leaving
    // has begun. The answer is true in each case.
    if (busy || leaving_) return true;
    leaving_ = true;
    // A bird still on its way in is hidden for the half second before the scene changes; one that
    // has landed stays visible.
    if (bird && birdInAction && !birdInAction->isDone()) bird->setVisible(false);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), call([] { goBack(); })));
    return true;
}

// --- The photo ---------------------------------------------------------------

void Freeplay::saveEgg(engine::Ref*) {
    if (busy) return;
    FlurryAnalytics::logEvent("CAMERA_crazy click");
    // Stays set across the whole capture and save, until enableMenuItem clears it, so back
    // presses, arrows and a second photo are refused meanwhile.
    busy = true;
    if (contextMenu) contextMenu->setButtonVisible(zl::ContextMenu::Home, false);
    if (bigEgg) bigEgg->stopFilling();
    photoPreview.reset(PhotoPreviewDialog::create(bigEgg));
    if (photoPreview.get()) {
        photoPreview.get()->show(this);
        photoPreview.get()->hidePhotoButton();
    }
    zl::SoundsController::shared()->pauseAllEffects();
    // The layer's own schedules and actions, not the play-time check that
    // pausing a game scene stops.
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    zl::SoundsController::shared()->playEffect("zlsounds/click.mp3");
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    // The logo is on the layer just for the capture; afterCapture takes it off again whether or
    // not the capture worked.
    photoLogo = engine::Sprite::create("images/logo_small.png");
    if (photoLogo) {
        photoLogo->setAnchorPoint({0.f, 0.f});
        photoLogo->setPosition(visible.origin);
        addChild(photoLogo, 1010);
    }
    // The capture finishes later, so the callback holds its own reference and the layer cannot be
    // destroyed before then.
    Retained<Freeplay> keep(this);
    engine::utils::captureScreen([keep](bool succeeded, const std::string& file) { keep.get()->afterCapture(succeeded, file); },
                                 "screenshot.png");
}

void Freeplay::afterCapture(bool succeeded, const std::string& file) {
    if (photoLogo) {
        photoLogo->removeFromParent();
        photoLogo = nullptr;
    }
    if (!succeeded) {
        afterSavingScreenShoot(false);
        return;
    }
    // Added after the capture, so the white flash is not in the picture. It fades although this
    // layer's actions are paused, because the pause applies to the layer as a target and not to
    // its children.
    auto* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    addChild(flash, 9999);
    flash->runAction(engine::FadeOut::create(0.3f));
    auto* image = new engine::Image();
    if (!image->initWithImageFile(file)) {
        // Gives back the reference from new, then takes the same route as a failed capture, so the
        // user is told and the scene can resume.
        image->release();
        afterSavingScreenShoot(false);
        return;
    }
    // One reference more than the library needs, as the flow always kept.
    image->retain();
    // The outcome is reported to afterSavingScreenShoot, which the failure branches above call
    // directly, so the dialogs are chosen in one place.
    zl::NativeManager::shared()->saveImageToLibrary(
        image, false, this, static_cast<zl::NativeManager::SaveSelector>(&Freeplay::afterSavingScreenShoot), file);
    image->release();
}

void Freeplay::afterSavingScreenShoot(bool succeeded) {
    Retained<Freeplay> keep(this);
    // Given to either dialog as its callback. Until it runs the scene stays busy and paused, and
    // the captured reference keeps the layer alive.
    const auto done = [keep] { keep.get()->enableMenuItem(); };
    if (succeeded)
        zl::NativeManager::shared()->showDialog(zl::tr["LABEL_PHOTODIALOG_TEXT"].text, "", zl::tr["LABEL_PHOTODIALOG_OK"].text, done);
    else
        zl::NativeManager::shared()->showDialog(zl::tr["LABEL_PHOTODIALOG_ERROR_TITLE"].text,
                                                zl::tr["LABEL_PHOTODIALOG_ERROR_TEXT"].text,
                                                zl::tr["LABEL_PHOTODIALOG_ERROR_OK"].text, done);
    if (photoPreview.get()) photoPreview.get()->showPhotoButton();
}

void Freeplay::onSaveEggSuccess(bool succeeded) {
    if (succeeded) {
        zl::NativeManager::shared()->showDialog("", zl::tr["LABEL_PHOTODIALOG_TEXT"].text, zl::tr["LABEL_PHOTODIALOG_OK"].text);
    } else {
        zl::NativeManager::shared()->showDialog("", zl::tr["LABEL_PHOTODIALOG_ERROR_TITLE"].text,
                                                zl::tr["LABEL_PHOTODIALOG_ERROR_OK"].text);
        zl::SoundsController::shared()->playEffect("sounds/nelze-neco-udelat.mp3");
    }
    // These dialogs get no callback, so the scene is resumed at once, without waiting for an
    // answer as afterSavingScreenShoot does.
    enableMenuItem();
}

// Also resumes what the photo paused: the back key's and the home button's
// delayed moves run on this layer, so a scene left paused could not be left.
void Freeplay::enableMenuItem() {
    // Undoes the steps of saveEgg; a new pause or lock added there needs its counterpart here.
    if (contextMenu) contextMenu->setButtonVisible(zl::ContextMenu::Home, true);
    busy = false;
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    zl::SoundsController::shared()->resumeAllEffects();
}

void Freeplay::soundClick(engine::Ref* sender) {
    zl::SoundsController::shared()->playEffect("zlsounds/click.mp3");
    auto* toggle = dynamic_cast<engine::MenuItemToggle*>(sender);
    // A selected index other than 0 means sound off. A sender that is no toggle is treated as
    // sound on.
    soundOnOff(toggle && toggle->getSelectedIndex() != 0);
}

void Freeplay::soundOnOff(bool off) {
    auto* store = engine::UserDefault::getInstance();
    // The stored flag has the opposite sense of the parameter: off = true writes false. Only the
    // background music is paused or resumed here, not the effects.
    store->setBoolForKey("soundEnabled", !off);
    if (off)
        zl::SoundsController::shared()->pauseBackgroundMusic();
    else
        zl::SoundsController::shared()->resumeBackgroundMusic();
    store->flush();
}
