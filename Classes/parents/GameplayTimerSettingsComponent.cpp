/*
 * Builds the play-time row and keeps its switch, minutes text and clock icon in step with
 * GameplayTimer, which holds the actual on/off state and remaining time. Creation runs the layer's
 * own init first, then the row's init, which lays parts out in a chain: the help icon is placed
 * first, and the title and switch take their places from its position and the measured widths. A
 * tap on the switch changes the timer before the labels are updated from it. A refresh drops the
 * children and runs the same init again, so every pointer to a child may be null and is tested
 * before use.
 */
#include "parents/GameplayTimerSettingsComponent.h"

#include <string>

#include "core/Shared.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "parents/GameplayTimerHelpDialog.h"
#include "parents/TimerDisplayHandle.h"
#include "parents/TimerSettingsDialog.h"
#include "parents/TimerSettingsDialogTablet.h"
#include "text/Translator.h"
#include "ui/GameplayTimer.h"
#include "ui/Label.h"
#include "ui/MenuItemText.h"
#include "ui/MenuItemToggle.h"

namespace zl {
namespace {

constexpr const char* kQuestionIcon = "\xEF\x81\x99";  // U+F059
constexpr const char* kClockIcon = "\xEF\x80\x97";     // U+F017
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
const engine::Color3B kNearWhite(254, 254, 254);

// Indexes into the toggle's items, so they must match the order in which init passes them: the
// "on" item first, the "off" item second.
constexpr unsigned kOn = 0;
constexpr unsigned kOff = 1;

// One state of the switch: the picture centred at the bottom of a node
// 200 points wider than it, so the switch is easy to hit.
engine::MenuItem* switchItem(const char* image) {
    // If the picture cannot be loaded, the holder stays empty and an item is still built around
    // it.
    engine::Node* holder = engine::Node::create();
    engine::Sprite* picture = engine::Sprite::create(image);
    if (picture) {
        const engine::Size size = picture->getContentSize();
        holder->setContentSize({size.width + 200.f, size.height});
        picture->setAnchorPoint({0.5f, 0.f});
        picture->setPosition({holder->getContentSize().width / 2, 0.f});
        holder->addChild(picture);
    }
    return engine::MenuItemSprite::create(holder, nullptr);
}

// The timer counts 60000 to the minute, so 1800000 gives 30.
std::string minutesLeft() { return std::to_string(GameplayTimer::getInstance()->getTime() / 60000); }

} // namespace

GameplayTimerSettingsComponent* GameplayTimerSettingsComponent::create(const engine::Size& size,
                                                                       TimerSettingsDialogTablet* dialog) {
    return engine::createAutoreleasedWith<GameplayTimerSettingsComponent>(
        [&](GameplayTimerSettingsComponent* component) {
            // The base init is called here and not in the row's own init, because refreshTimer
            // runs that one again on a layer that is already set up. The size is stored for the
            // same later call.
            if (!component->engine::Layer::init()) return false;
            component->size_ = size;
            component->setContentSize(size);
            return component->init(size, dialog);
        });
}

bool GameplayTimerSettingsComponent::init(const engine::Size& size, TimerSettingsDialogTablet* dialog) {
    dialog_ = dialog;
    const bool rtl = Shared::rtlActive;
    const bool hebrew = rtl && Shared::langString == "he";

    menu_ = engine::Menu::create();
    menu_->setPosition(engine::Vec2::ZERO);
    addChild(menu_, 10);

    helpIcon_ = MenuItemText::create(std::string(kQuestionIcon), [this](engine::Ref*) { showHelp(); }, 35.f,
                                     engine::Color3B::WHITE, getFont(kIconFont));
    if (!helpIcon_) return false;
    if (!rtl) {
        helpIcon_->setAnchorPoint({0.f, 0.f});
        helpIcon_->setPosition({15.f, 15.f});
    } else {
        // Both branches cover the same spot. In a row 600 wide the anchor is at x = 585: a right
        // anchor makes a 35-wide icon cover 550 to 585, and a left anchor with the x scale at -1
        // flips it about the anchor onto the same span. Only the glyph's direction differs.
        helpIcon_->setAnchorPoint(hebrew ? engine::Vec2(1.f, 0.f) : engine::Vec2(0.f, 0.f));
        if (!hebrew) helpIcon_->setScaleX(-1.f);
        helpIcon_->setPosition({size.width - 15.f, 15.f});
    }
    menu_->addChild(helpIcon_);
    const engine::Vec2 icon = helpIcon_->getPosition();
    const float iconWidth = helpIcon_->getContentSize().width;

    Label* title = Label::create(tr["LABEL_TIMER_LIMIT"], getFont("zlfonts/NotoSans-Bold.ttf"), 20.f);
    if (!title) return false;
    title->setColor(kNearWhite);
    if (!rtl) {
        title->setAnchorPoint({0.f, 0.f});
        // With the icon at x = 15 and 30 wide, the title starts at 60. The right-to-left branch
        // mirrors this, measuring leftwards from the icon's right edge.
        title->setPosition({icon.x + iconWidth + 15.f, icon.y + 5.f});
    } else {
        title->setAnchorPoint({1.f, 0.f});
        title->setPosition({icon.x - (iconWidth + 15.f), icon.y - 5.f});
    }
    addChild(title);
    const float titleWidth = title->getContentSize().width;

    engine::MenuItem* on = switchItem("images/settings/switch_timer_on.png");
    engine::MenuItem* off = switchItem("images/settings/switch_timer_off.png");
    if (!on || !off) return false;
    switch_ = MenuItemToggleInOut::createWithTarget([this](engine::Ref*) { buttonStateCallback(); }, on, off, nullptr);
    if (!switch_) return false;
    switch_->setAnchorPoint(rtl ? engine::Vec2(1.f, 0.f) : engine::Vec2(0.f, 0.f));
    // The icon's width is left out because switchItem pads its picture by 100 on each side. With
    // the icon at 15 and a 200-wide title covering 60 to 260, the switch starts at 220 but its
    // picture at 320, so empty padding lies over the title's end.
    switch_->setPosition(rtl ? engine::Vec2(icon.x - titleWidth - 5.f, icon.y - 5.f)
                             : engine::Vec2(icon.x + titleWidth + 5.f, icon.y - 5.f));
    switch_->setSelectedIndex(GameplayTimer::getInstance()->isActive() ? kOn : kOff);
    menu_->addChild(switch_);

    initLabel(size);
    // Both labels are built even while the limit is off, so buttonStateCallback can later reveal
    // them without creating anything.
    const bool active = GameplayTimer::getInstance()->isActive();
    if (minutesLabel_) minutesLabel_->setVisible(active);
    if (clockIcon_) clockIcon_->setVisible(active);
    return true;
}

void GameplayTimerSettingsComponent::initLabel(const engine::Size& size) {
    const bool rtl = Shared::rtlActive;
    const std::string word = tr["LABEL_MINUTES"].text;
    minutesLabel_ = Label::create(rtl ? word + " " + minutesLeft() : minutesLeft() + " " + word, getFont(kBold), 33.f);
    // A label that cannot be made does not fail the row; without the minutes text there is no
    // clock icon either, since its place depends on that text.
    if (!minutesLabel_) return;
    minutesLabel_->setAnchorPoint(rtl ? engine::Vec2(0.f, 0.f) : engine::Vec2(1.f, 0.f));
    minutesLabel_->setPosition(rtl ? engine::Vec2(15.f, 15.f) : engine::Vec2(size.width - 15.f, 15.f));
    addChild(minutesLabel_);

    clockIcon_ = Label::create(kClockIcon, getFont(kIconFont), 33.f);
    if (!clockIcon_) return;
    clockIcon_->setAnchorPoint(rtl ? engine::Vec2(0.f, 0.f) : engine::Vec2(1.f, 0.f));
    placeClockIcon();
    addChild(clockIcon_);
}

// Puts the icon 10 points from the text, on the side facing the middle of the row. A text 90 wide
// ending at x = 585 puts the icon's right edge at 485. Call it again whenever the text changes, as
// the width may change too.
void GameplayTimerSettingsComponent::placeClockIcon() {
    if (!minutesLabel_ || !clockIcon_) return;
    const engine::Vec2 at = minutesLabel_->getPosition();
    const float width = minutesLabel_->getContentSize().width;
    clockIcon_->setPosition(Shared::rtlActive ? engine::Vec2(at.x + width + 10.f, at.y)
                                              : engine::Vec2(at.x - (width + 10.f), at.y));
}

void GameplayTimerSettingsComponent::onEnter() {
    engine::Layer::onEnter();
    // Made on each entry and removed on each exit, so a row that leaves the scene and returns has
    // one listener, not two.
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void GameplayTimerSettingsComponent::onExit() {
    if (touchListener_) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    engine::Layer::onExit();
}

bool GameplayTimerSettingsComponent::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void GameplayTimerSettingsComponent::refreshTimer() {
    // A limit dialog watching this row keeps watching it across the rebuild.
    TimerDisplayHandle::removeAllChildrenKeepingHandles(this);
    // The old children are gone, and init can return early. Clearing the pointers first means that
    // a part it did not reach reads as null instead of pointing to a removed child.
    minutesLabel_ = nullptr;
    clockIcon_ = nullptr;
    menu_ = nullptr;
    helpIcon_ = nullptr;
    switch_ = nullptr;
    // With a null dialog, switching off later changes the timer and hides the labels but closes
    // nothing.
    init(size_, nullptr);
}

// Branches on the timer's state rather than on the switch's index, so the timer decides what a tap
// means.
void GameplayTimerSettingsComponent::buttonStateCallback() {
    GameplayTimer* timer = GameplayTimer::getInstance();
    if (timer->isActive()) {
        timer->setTimer(false, timer->getDefaultTime());
        if (minutesLabel_) minutesLabel_->setVisible(false);
        if (clockIcon_) clockIcon_->setVisible(false);
        if (TimerSettingsDialogTablet* dialog = dialog_) {
            // Closing the dialog frees this row and its menu while the
            // menu is still delivering the tap.
            engine::RefGuard keepDialog(dialog);
            engine::RefGuard keepRow(this);
            engine::RefGuard keepMenu(menu_);
            dialog->close();
        }
        return;
    }
    // Must come before the text is set, because minutesLeft reads the timer.
    timer->setTimer(true, timer->getDefaultTime());
    if (minutesLabel_) {
        minutesLabel_->setString(minutesLeft() + " " + tr["LABEL_MINUTES"].text);
        minutesLabel_->setVisible(true);
    }
    if (clockIcon_) clockIcon_->setVisible(true);
    placeClockIcon();
    TimerSettingsDialog::showTimerSettings(this);
}

void GameplayTimerSettingsComponent::showHelp() {
    if (!helpIcon_ || !menu_) return;
    GameplayTimerHelpDialog* help = GameplayTimerHelpDialog::create();
    if (!help) return;
    // The icon is a child of the menu, so its position is in the menu's space and has to be
    // converted from there.
    help->setPosition(menu_->convertToWorldSpace(helpIcon_->getPosition()));
    help->open();
}

} // namespace zl
