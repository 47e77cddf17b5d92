/*
 * Runs a pop-out menu: the main button fans the other buttons out on an arc over a grey layer, and
 * the game's scheduler and sound effects are paused while the fan is out. showMenu and hideMenu
 * lock input and start the moves in repositionButtons, whose last action finishes the change and
 * unlocks. Button clicks go through callCallback, which can close the menu, lock it and delay the
 * button's own callback. open_, animating_ and holdingPause_ track the stage, and shown_ says
 * which types take part. onExit tears down what init and addButton built.
 */
#include "ui/ContextMenu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/SoundsController.h"
#include "core/BackKeyController.h"
#include "core/Debugger.h"
#include "core/KeyController.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/InstantActions.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "platform/ZLocalytics.h"
#include "ui/BlendMode.h"
#include "ui/MMenu.h"
#include "ui/MenuItemSpriteBlended.h"
#include "ui/SpriteWithBlend.h"

namespace zl {

namespace {

// Follows the tags 0 to 7 of the button types, so simulatePressButton(8) presses the grey layer.
constexpr int kGreyLayerTag = 8;
// Seconds between the starts of neighbouring buttons.
constexpr float kStep = 0.1f;
// Seconds one button takes to travel.
constexpr float kMove = 0.3f;
// Seconds a delayed callback waits after the click. A fan of four buttons needs the same time to
// close: 4 x 0.1 + 0.3.
constexpr float kDelay = 0.7f;
// Music at or below this volume counts as silent in addButton.
constexpr float kEpsilon = 1.1920929e-7f;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Pictures are sprite frames when the shared sheet has them, else files.
engine::Sprite* pictureSprite(const char* name, bool blended) {
    if (blended) {
        if (auto* s = SpriteWithBlend::createWithSpriteFrameName(name)) return s;
        return SpriteWithBlend::create(name);
    }
    if (auto* s = engine::Sprite::createWithSpriteFrameName(name)) return s;
    return engine::Sprite::create(name);
}

// What a click does besides running the button's callback: lock the menu, close it, or hold the
// callback back for kDelay.
struct TypeFlags {
    bool disables, closes, delayed;
};

// Indexed by button type, so the rows must stay in the order of the type values.
constexpr TypeFlags kFlags[8] = {
    {false, false, false},  // 0: main button
    {true, true, true},     // restart
    {true, true, true},     // home
    {false, true, false},   // sound (through musicCallback)
    {false, true, false},   // settings
    {true, true, false},    // help
    {false, false, false},  // pause
    {false, true, false},   // photo
};

} // namespace

ContextMenu::ContextMenu() {
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    // 80 points in from the left and down from the top: a visible area from (0, 0) to (1366, 768)
    // gives (80, 688).
    mainPosition_ = {visible.getMinX() + 80.f, visible.getMaxY() - 80.f};
}

ContextMenu::~ContextMenu() = default;

ContextMenu* ContextMenu::create() {
    auto* menu = new ContextMenu();
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

// Null means the type has no picture, and addButton then makes no button.
const char* ContextMenu::pictureFor(int type, bool soundOff) {
    switch (type) {
    case Restart: return "contextmenu/repeat_button.png";
    case Home: return "contextmenu/home_button.png";
    case Sound: return soundOff ? "contextmenu/sound_disabled_button.png" : "contextmenu/sound_button.png";
    case Settings: return "contextmenu/settings_button.png";
    case Help: return "contextmenu/help_button.png";
    case Pause: return "contextmenu/pause_button.png";
    case Photo: return "contextmenu/photo_button.png";
    default: return nullptr;
    }
}

bool ContextMenu::init() {
    if (!engine::Node::init()) return false;
    // A volume that was never stored reads as 0 and counts as off too. musicCallback then turns
    // the sound on at full volume instead of the remembered level.
    soundWasOff_ = store()->getFloatForKey("EffectsVolume", 0.f) == 0.f ||
                   store()->getFloatForKey("BackgroundMusicVolume", 0.f) == 0.f;
    homePressed_ = false;
    for (auto& slot : buttons_) slot = nullptr;
    shown_.reset();
    shown_.set(0);

    menu_ = MMenu::create();
    if (!menu_) return false;
    menu_->setPosition(engine::Vec2::ZERO);
    addChild(menu_);

    mainButton_ = createButton("contextmenu/main_button.png");
    if (!mainButton_) return false;
    mainButton_->setPosition(mainPosition_);
    mainButton_->setCallback([this](engine::Ref*) { mainButtonClicked(); });
    // The order in the menu is the grey layer at 400, type buttons at 500 plus their type and the
    // main button at 1000, so the folded buttons lie beneath it. Tag 0 is how setFocus and
    // simulatePressButton find it.
    menu_->addChild(mainButton_, 1000, 0);

    resetHideMenuCallback();
    resetShowMenuCallback();

    icon_ = engine::DrawNode::create();
    icon_->setPosition(40.f, 40.f);
    mainButton_->addChild(icon_);
    // With this flag the button is fully transparent and drawMainIcon draws nothing, yet the
    // button is still there to be pressed.
    if (Debugger::flag7) mainButton_->setOpacity(0);
    iconPhase_ = 0.f;
    iconSpeed_ = 0.f;
    drawMainIcon(iconPhase_);
    return true;
}

MenuItemSpriteBlended* ContextMenu::createButton(const char* picture) {
    engine::Sprite* sprite = pictureSprite(picture, false);
    if (!sprite) return nullptr;
    // The overlay and desaturate settings are the same as those musicCallback puts on the pressed
    // and disabled pictures; change them together or the sound button will look different after
    // its first click.
    auto* item = MenuItemSpriteBlended::create(sprite, nullptr, BlendOverlay({0.2f, 0.2f, 0.2f, 1.f}),
                                               BlendDesaturate(0.9f));
    // A placeholder that init and addButton replace with the real action.
    if (item) item->setCallback([this](engine::Ref*) { doNothing(); });
    return item;
}

MenuItemSpriteBlended* ContextMenu::addButton(Type type, const Callback& callback) {
    // If the music is silent while the store still says the sound is on, the store is corrected
    // first, so that the sound button starts with the right picture.
    if (store()->getBoolForKey("soundEnabled", true) &&
        SoundsController::shared()->getBackgroundMusicVolume() <= kEpsilon) {
        store()->setBoolForKey("soundEnabled", false);
    }
    const char* picture = pictureFor(type, !store()->getBoolForKey("soundEnabled", true));
    if (!picture) return nullptr;
    MenuItemSpriteBlended* button = createButton(picture);
    if (!button) return nullptr;
    buttons_[type] = button;
    if (type == Sound) {
        // Sound takes its own route because the setting and the picture must change before the
        // common click handling.
        button->setCallback([this, callback](engine::Ref* sender) { musicCallback(callback, sender); });
    } else {
        const TypeFlags flags = kFlags[type];
        button->setCallback([this, callback, flags](engine::Ref* sender) {
            callCallback(callback, flags.disables, flags.closes, flags.delayed, sender);
        });
    }
    button->setTag(type);
    button->setVisible(false);
    button->setEnabled(false);
    // Waits hidden and disabled under the main button until the next opening moves it out.
    button->setPosition(mainButton_->getPosition());
    shown_.set(type);
    menu_->addChild(button, 500 + type);
    return button;
}

void ContextMenu::addCustomButton(MenuItemSprite* item, bool disables, bool delayed) {
    if (!item) return;
    menu_->addChild(item);
    // Copied before it is replaced, because the wrapper has to call the item's original callback.
    // Set that callback before calling this method: setting it afterwards would drop the wrapper
    // and with it the closing of the menu.
    const Callback callback = item->getCallback();
    item->setCallback([this, callback, disables, delayed](engine::Ref* sender) {
        callCallback(callback, disables, true, delayed, sender);
    });
}

MenuItemSprite* ContextMenu::getButton(int type) const {
    // Slot 0 stands for the main button, which is not kept in buttons_, so 0 gives null like a
    // type out of range.
    return type > 0 && type < kSlots ? buttons_[type] : nullptr;
}

void ContextMenu::setButtonVisible(Type type, bool visible) {
    MenuItemSprite* button = getButton(type);
    if (!button) return;
    shown_.set(type, visible);
    // During a move only shown_ changes. The end of an opening reads it in setButtonsVisible, and
    // the end of a closing hides every button anyway.
    if (animating_) return;
    // While the fan is out its moves stand still with the paused scheduler; the
    // new layout shows at the next opening, and only the button's own state
    // changes now.
    if (open_) {
        button->setEnabled(visible);
        button->setVisible(visible);
        if (visible) {
            int index = 0;
            // Counts the shown buttons before this one to find its place on the arc. Two of them
            // give -60 degrees, half the radius to the right and about 0.87 of it down. The
            // formula must match the one in repositionButtons.
            for (int t = 1; t < type; ++t) index += buttons_[t] && shown_[t] ? 1 : 0;
            const float a = -static_cast<float>(index) * 30.f * std::numbers::pi_v<float> / 180.f;
            button->setPosition(mainButton_->getPosition() + engine::Vec2(std::cos(a), std::sin(a)) * kRadius);
        }
        return;
    }
    button->setEnabled(visible);
    button->setVisible(visible);
}

// The internal lock used around moves. Unlike setEnabled it does not record a wish of the caller.
void ContextMenu::enable(bool enabled) {
    if (menu_) menu_->setEnabled(enabled);
    if (mainButton_) mainButton_->setEnabled(enabled);
}

void ContextMenu::setEnabled(bool enabled) {
    // Remembered so that callHideMenuCallback does not unlock a menu that the caller has disabled.
    disabledByCaller_ = !enabled;
    enable(enabled);
}

// Moves the main button alone; the others start from its new place at the next opening.
void ContextMenu::setPosition(float x, float y) {
    mainPosition_ = {x, y};
    if (mainButton_) mainButton_->setPosition(mainPosition_);
}

void ContextMenu::setMainButtonVisible(bool visible) {
    if (mainButton_) mainButton_->setVisible(visible);
}

void ContextMenu::simulatePressButton(int type) {
    if (!menu_) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(menu_->getChildByTag(type))) item->activate();
}

void ContextMenu::setFocus(int type) {
    // The type is recorded even when there is no marker to move.
    focusedType_ = type;
    if (!focus_ || !menu_) return;
    if (engine::Node* target = menu_->getChildByTag(type)) focus_->setPosition(target->getPosition());
}

// Not quite idle: it calls enableTouch on the menu, and it also serves as the default callback for
// the end of both opening and closing.
void ContextMenu::doNothing() {
    if (menu_) menu_->enableTouch();
}

void ContextMenu::resetHideMenuCallback() {
    hideMenuCallback_ = [this] { doNothing(); };
}

void ContextMenu::resetShowMenuCallback() {
    showMenuCallback_ = [this] { doNothing(); };
}

void ContextMenu::onEnter() {
    engine::Node::onEnter();
    scheduleUpdate();
    // repositionButtons does nothing while this is set, so it must not stay set from an earlier
    // stay on stage.
    animating_ = false;
    KeyController::shared()->addDelegate(this, kKeyPriority);
    BackKeyController::shared()->addDelegate(this, kBackPriority);
}

void ContextMenu::onExit() {
    BackKeyController::shared()->removeDelegate(this);
    KeyController::shared()->removeDelegate(this);
    unscheduleUpdate();
    // Leaving with the fan out must not leave the game frozen.
    if (holdingPause_) {
        holdingPause_ = false;
        engine::Director::getInstance()->resumeMainScheduler();
        SoundsController::shared()->resumeAllEffects();
    }
    if (icon_) icon_->removeFromParentAndCleanup(true);
    engine::Node::onExit();
    if (menu_) {
        menu_->removeAllChildrenWithCleanup(true);
        menu_->removeFromParentAndCleanup(true);
    }
    removeAllChildrenWithCleanup(true);
    // The nodes behind these pointers have just been removed, and other methods test them for
    // null. Entering again does not rebuild the menu, since its buttons are made in init and
    // addButton.
    menu_ = nullptr;
    mainButton_ = nullptr;
    icon_ = nullptr;
    greyLayer_ = nullptr;
    for (auto& slot : buttons_) slot = nullptr;
}

// A closed menu leaves the key to others by returning false. During a move the press is used up
// without effect, and otherwise it closes the fan.
bool ContextMenu::backPressed() {
    if (!open_) return false;
    if (animating_) return true;
    mainButtonClicked();
    return true;
}

bool ContextMenu::keyPressed(engine::KeyCode) { return false; }

bool ContextMenu::touchBegan(engine::Touch*, engine::Event*) { return true; }

void ContextMenu::mainButtonClicked() {
    // The value reported for a plain close. Clicks on the other buttons reach hideMenu through
    // callCallback, which sets a value of its own.
    localyticsValue_ = "close";
    if (open_) {
        hideMenu();
        iconSpeed_ = -kIconSpeed;
    } else {
        showMenu();
        iconSpeed_ = kIconSpeed;
    }
}

// The scheduler is not paused here but in callShowMenuCallback, once the buttons have arrived,
// because a paused scheduler would stop their moves.
void ContextMenu::showMenu() {
    ZLocalytics::screenFlow("Context menu");
    enable(false);
    showGreyLayer();
    if (openCallback_) openCallback_();
    open_ = true;
    repositionButtons(true);
}

void ContextMenu::hideMenu() {
    ZLocalytics::tagEvent("Context menu", "Level", localyticsValue_);
    enable(false);
    holdingPause_ = false;
    // Must come before repositionButtons, whose moves need the running scheduler.
    engine::Director::getInstance()->resumeMainScheduler();
    SoundsController::shared()->resumeAllEffects();
    if (closeCallback_) closeCallback_();
    open_ = false;
    repositionButtons(false);
}

void ContextMenu::repositionButtons(bool show) {
    // One move at a time: a second request would start new actions on buttons that are still
    // travelling.
    if (animating_ || !mainButton_) return;
    animating_ = true;
    const engine::Vec2 p0 = mainButton_->getPosition();
    int n = 0;
    for (int type = 0; type < kSlots; ++type) {
        MenuItemSprite* button = buttons_[type];
        if (!button) continue;
        if (show) {
            if (!shown_[type]) continue;
            button->setVisible(true);
            button->setEnabled(false);
            button->setPosition(p0);
            // Each place is 30 degrees further clockwise: the first button goes straight right,
            // the second to -30 degrees and the fourth, at -90, straight down.
            const float a = -static_cast<float>(n) * 30.f * std::numbers::pi_v<float> / 180.f;
            const engine::Vec2 target = p0 + engine::Vec2(std::cos(a), std::sin(a)) * kRadius;
            button->runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(n) * kStep),
                engine::EaseOut::create(engine::MoveTo::create(kMove, target), 2.f)));
        } else {
            // Buttons cannot be clicked on their way back. Hidden types are counted here as well,
            // which lengthens the wait below.
            button->setEnabled(false);
            button->runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(n) * kStep),
                engine::EaseIn::create(engine::MoveTo::create(kMove, p0), 2.f)));
        }
        ++n;
    }
    // Outlasts the last move by one step: five buttons wait 5 x 0.1 + 0.3 = 0.8 s, while the fifth
    // starts at 0.4 s and arrives at 0.7 s.
    const float wait = static_cast<float>(n) * kStep + kMove;
    if (show) {
        // The finishing step runs on the main button, so removing that button with cleanup in
        // onExit also cancels it.
        mainButton_->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                                        engine::CallFunc::create([this] {
                                                            setButtonsVisible(true);
                                                            callShowMenuCallback();
                                                        })));
    } else {
        mainButton_->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                                        engine::CallFunc::create([this] {
                                                            setButtonsVisible(false);
                                                            hideGreyLayer();
                                                            callHideMenuCallback();
                                                        })));
    }
    if (focus_) {
        // The marker returns to the main button, tag 0, at each opening and closing, and is seen
        // only with the fan out.
        setFocus(0);
        focus_->setVisible(show);
    }
}

void ContextMenu::setButtonsVisible(bool visible) {
    for (int type = 0; type < kSlots; ++type) {
        MenuItemSprite* button = buttons_[type];
        if (!button) continue;
        // A hidden type stays out of the fan rather than waiting under the main button.
        const bool show = visible && shown_[type];
        button->setVisible(show);
        button->setEnabled(show);
    }
}

void ContextMenu::callShowMenuCallback() {
    enable(true);
    engine::Director::getInstance()->pauseMainScheduler();
    SoundsController::shared()->pauseAllEffects();
    // Tells onExit that it has to resume the scheduler and the effects itself if the menu leaves
    // while open.
    holdingPause_ = true;
    if (showMenuCallback_) showMenuCallback_();
    // Cleared after the callback, so a setButtonVisible call made inside it only records the
    // change.
    animating_ = false;
}

void ContextMenu::callHideMenuCallback() {
    // After a click on Home the menu stays locked.
    if (!homePressed_ && !disabledByCaller_) enable(true);
    // Cleared before the callback, unlike in callShowMenuCallback, so the callback can already
    // start a new opening.
    animating_ = false;
    if (hideMenuCallback_) hideMenuCallback_();
}

void ContextMenu::showGreyLayer() {
    if (greyLayer_ || !menu_) return;
    auto makeRect = [] {
        engine::DrawNode* rect = engine::DrawNode::create();
        rect->drawSolidRect({0.f, 0.f}, {1366.f, 768.f}, {0.24705882f, 0.24705882f, 0.24705882f, 0.6f});
        rect->setContentSize({1366.f, 768.f});
        return rect;
    };
    // The normal and selected states each need a rectangle of their own, as a node can have only
    // one parent.
    greyLayer_ = MenuItemSprite::create(makeRect(), makeRect(), [this](engine::Ref*) { greyLayerClicked(); });
    greyLayer_->setContentSize({1366.f, 768.f});
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    greyLayer_->setPosition(visible.getMidX(), visible.getMidY());
    greyLayer_->setTag(kGreyLayerTag);
    menu_->addChild(greyLayer_, 400);
}

void ContextMenu::hideGreyLayer() {
    if (!greyLayer_) return;
    greyLayer_->removeFromParentAndCleanup(true);
    greyLayer_ = nullptr;
}

void ContextMenu::greyLayerClicked() {
    // A tap beside the buttons closes the menu, but not while they move.
    if (!animating_) mainButtonClicked();
}

void ContextMenu::setLocalyticsValue(int tag) {
    switch (tag) {
    case 1: localyticsValue_ = "restart"; break;
    case 2: localyticsValue_ = "home"; break;
    // musicCallback stores the new setting before this is read, so the value names the state after
    // the click.
    case 3: localyticsValue_ = store()->getBoolForKey("soundEnabled", true) ? "sound on" : "sound off"; break;
    case 5: localyticsValue_ = "tutorial"; break;
    case 8: localyticsValue_ = "close"; break;
    default: break;
    }
}

void ContextMenu::callCallback(const Callback& callback, bool disables, bool closes, bool delayed,
                               engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // Set before the menu closes, because callHideMenuCallback checks it at the end of the move.
    if (node && node->getTag() == Home) homePressed_ = true;
    // Has to come before hideMenu, which sends the value.
    if (node) setLocalyticsValue(node->getTag());
    if (closes) {
        iconSpeed_ = -kIconSpeed;
        hideMenu();
    }
    if (disables) enable(false);
    // A button without a callback still closes or locks the menu.
    if (!callback) return;
    // The delay runs as an action and needs the scheduler going; the delayed kinds also close, so
    // hideMenu has already resumed it. Without a menu to run it on, the callback is called at
    // once.
    if (delayed && menu_) {
        // The sender lives in the menu; keep it for the delayed call.
        if (sender) sender->retain();
        menu_->runAction(engine::Sequence::create(engine::DelayTime::create(kDelay),
                                                  engine::CallFunc::create([callback, sender] {
                                                      callback(sender);
                                                      if (sender) sender->release();
                                                  })));
    } else {
        callback(sender);
    }
}

void ContextMenu::musicCallback(const Callback& callback, engine::Ref* sender) {
    SoundsController* sounds = SoundsController::shared();
    bool soundOn;
    // The stored flag is the state before the click, so true means this click mutes.
    if (store()->getBoolForKey("soundEnabled", true)) {
        // The level has to be saved before the volume drops to 0, or there would be nothing to
        // return to.
        store()->setFloatForKey("BackgroundMusicVolumeAtMute", sounds->getBackgroundMusicVolume());
        sounds->setBackgroundMusicVolume(0.f, true);
        sounds->pauseBackgroundMusic();
        soundOn = false;
    } else {
        float used;
        if (soundWasOff_) {
            sounds->setBackgroundMusicVolume(1.f, true);
            used = 1.f;
        } else {
            // Older stores may hold a 0-100 slider value here.
            used = std::clamp(store()->getFloatForKey("BackgroundMusicVolumeAtMute", 0.7f), 0.f, 1.f);
            sounds->setBackgroundMusicVolume(used, true);
        }
        // The effects get the same level as the music. A stored 0.7 is used as it is, while an old
        // 70 is cut to 1.
        sounds->setEffectsVolume(used, true);
        store()->setFloatForKey("BackgroundMusicVolumeAtMute", 0.f);
        // From now on the level saved at the last mute is used.
        soundWasOff_ = false;
        sounds->resumeBackgroundMusic();
        soundOn = true;
    }
    store()->setBoolForKey("soundEnabled", soundOn);
    store()->flush();

    if (MenuItemSprite* button = buttons_[Sound]) {
        const char* picture = pictureFor(Sound, !soundOn);
        if (engine::Sprite* normal = pictureSprite(picture, false)) {
            // Both extra pictures reuse the frame of the normal one, so the three always show the
            // same sound state.
            auto* pressed = SpriteWithBlend::createWithSpriteFrame(normal->getSpriteFrame());
            auto* disabled = SpriteWithBlend::createWithSpriteFrame(normal->getSpriteFrame());
            if (pressed) pressed->setBlendMode(BlendOverlay({0.2f, 0.2f, 0.2f, 1.f}));
            if (disabled) disabled->setBlendMode(BlendDesaturate(0.9f));
            button->replaceImages(normal, pressed, disabled);
        }
    }
    // Closes the menu without locking it or delaying the callback.
    callCallback(callback, false, true, false, sender);
}

void ContextMenu::update(float dt) {
    if (iconSpeed_ == 0.f) return;
    iconPhase_ += iconSpeed_ * dt;
    // Stops the icon at either end: phase 0.9 plus a step of 0.2 gives 1.1, which becomes 1 with
    // speed 0, and later updates return at once.
    if (iconPhase_ > 1.f) {
        iconPhase_ = 1.f;
        iconSpeed_ = 0.f;
    } else if (iconPhase_ < 0.f) {
        iconPhase_ = 0.f;
        iconSpeed_ = 0.f;
    }
    drawMainIcon(iconPhase_);
}

// Turns three bars into a cross. At t = 0 the lines lie level at y -10, 0 and 10. At 0.5 the outer
// two meet at (10, 0) and the middle one is half as long. At 1 the outer two are the diagonals and
// the middle one has shrunk to a point.
void ContextMenu::drawMainIcon(float t) {
    if (Debugger::flag7 || !icon_) return;
    const engine::Color4F white(1.f, 1.f, 1.f, 1.f);
    icon_->clear();
    icon_->drawSegment({-10.f, -10.f}, {10.f, (2.f * t - 1.f) * 10.f}, 3.f, white);
    icon_->drawSegment({-(1.f - t) * 10.f, 0.f}, {(1.f - t) * 10.f, 0.f}, 3.f, white);
    icon_->drawSegment({-10.f, 10.f}, {10.f, (1.f - 2.f * t) * 10.f}, 3.f, white);
}

} // namespace zl
