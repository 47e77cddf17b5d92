/*
 * Lays out the phone settings and connects the buttons to the shared actions or to further
 * dialogs. create() builds the content up front, and open() reaches the base class's opening only
 * through the adult gate. Entering the stage starts an analytics visit and leaving it logs that
 * visit. Positions are fixed offsets from the edges or the middle, many of them mirrored for
 * right-to-left languages. The timer button and its help icon form a group of their own, which
 * refreshTimer can rebuild while the rest stays.
 */
#include "parents/SettingsDialogMobile.h"

#include <string>

#include "core/Shared.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "parents/GameplayTimerHelpDialog.h"
#include "parents/LanguageDialogMobile.h"
#include "parents/SettingsAnalyticsController.h"
#include "parents/TimerSettingsDialog.h"
#include "parents/VersionInfoDialog.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/GameplayTimer.h"
#include "ui/Label.h"
#include "ui/MenuItemText.h"
#include "ui/Slider.h"

namespace zl {

namespace {
const engine::Color3B kTeal(0, 167, 181);
const engine::Color3B kDarkTeal(4, 108, 117);
const engine::Color3B kGrey(153, 153, 153);
const engine::Color3B kOrange(255, 130, 0);
const engine::Color3B kPink(239, 66, 111);
constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
constexpr const char* kInfoIcon = "\xef\x81\x9a";   // U+F05A
constexpr const char* kHelpIcon = "\xef\x81\x99";   // U+F059
constexpr const char* kClockIcon = "\xef\x80\x97";  // U+F017
} // namespace

SettingsDialogMobile* SettingsDialogMobile::create() {
    auto* dialog = new SettingsDialogMobile();
    if (!dialog->StandardDialogLarge::init(DialogSystem::Close)) {
        delete dialog;
        return nullptr;
    }
    // Works on the header, body and menu of the base dialog, so it must come after a successful
    // init.
    dialog->generateSettings();
    dialog->autorelease();
    return dialog;
}

void SettingsDialogMobile::open() {
    // The qualified call goes past this override; a plain open() here would put up the gate again
    // after each pass.
    openBehindGate(this, closeButtonCallback_, [this] { StandardDialogLarge::open(); });
}

void SettingsDialogMobile::onEnter() {
    StandardDialogLarge::onEnter();
    // The visit starts on entering rather than in create(), so the sound levels noted are those at
    // the moment the dialog appears.
    SettingsAnalyticsController::getInstance()->startTracking();
}

void SettingsDialogMobile::onExit() {
    SettingsAnalyticsController* analytics = SettingsAnalyticsController::getInstance();
    analytics->logEvent();
    engine::log("Settings: closed (%s)", analytics->getClosedFrom().c_str());
    StandardDialogLarge::onExit();
}

void SettingsDialogMobile::generateSettings() {
    const bool rtl = Shared::rtlActive;
    engine::Node* body = getBody();
    const float w = body->getContentSize().width;
    const float h = body->getContentSize().height;

    generateHeader();

    MuteSlider* music = MuteSlider::create();
    if (music) {
        music->setAnchorPoint(engine::Vec2(1, 1));
        // The anchor is the slider's upper right corner, so x is its right edge and y its top: in
        // a body 900 high the top lies at 720.
        music->setPosition(rtl ? w / 2 + 360 : w / 2 + 590, h - 180);
        body->addChild(music);
    }
    if (VolumeSlider* effects = VolumeSlider::create()) {
        effects->setAnchorPoint(engine::Vec2(1, 1));
        // The effects slider hangs below the music slider with a gap of 80: a music slider with
        // its top at 720 and a height of 100 puts this top at 540.
        if (music)
            effects->setPosition(music->getPositionX(),
                                 music->getPositionY() - (music->getContentSize().height + 80));
        body->addChild(effects);
    }

    // The values follow the field order of AccountRow. Read left-to-right, the button's corner is
    // at (87, 25), the user icon at y 25 + 120 = 145 and the e-mail at x 87 + 80 = 167.
    accountButton_ = generateAccountRow(this, AccountRow{50, {87, 25}, 50, 70, 15, 50,
                                                         "images/settings/gateway_login_button_mobile.png", -10,
                                                         50, 120, 30, 80});

    // With no finished level there is nothing to clear, so no button is made. The count is read
    // while the dialog is being built, not again while it is open.
    if (Shared::getNumberOfFinishedLevel(false) != 0) {
        resetButton_ = makeButton(tr["LABEL_SETTINGS_CLEARALLLEVELS"], 50, 50, 15, kPink, [this] { resetButtonCallback(); });
        if (resetButton_) {
            resetButton_->setAnchorPoint(engine::Vec2(1, 0));
            resetButton_->setPosition(w - 87, 25);
            getMenu()->addChild(resetButton_);
        }
    }

    languagesButton_ = makeButton(tr["LABEL_SETTINGS_LANGUAGES"], 50, 50, 15, kTeal, [this] { onLanguagesClick(); });
    if (languagesButton_) {
        languagesButton_->setAnchorPoint(rtl ? engine::Vec2(1, 0.5f) : engine::Vec2(0, 0.5f));
        // The margin of 87 is kept on either side: the anchor changes edge together with the
        // position, so the button grows inwards in both directions of reading.
        languagesButton_->setPosition(rtl ? w - 87 : 87, h - 100);
        getMenu()->addChild(languagesButton_);
    }

    generateGameplayTimer();
}

void SettingsDialogMobile::generateHeader() {
    engine::Node* header = getHeader();
    const engine::Size headerSize = header->getContentSize();
    if (Label* title = Label::create(tr["LABEL_SETTINGS_TITLE"], getFont(kBold), 50)) {
        title->setColor(engine::Color3B::WHITE);
        title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        title->setPosition(headerSize.width / 2, headerSize.height / 2);
        header->addChild(title);
    }
    infoIcon_ = MenuItemText::create(std::string(kInfoIcon), [this](engine::Ref*) { onInfoClicked(); }, 60,
                                     kDarkTeal, getFont(kIconFont));
    if (!infoIcon_) return;
    const engine::Size size = getContentSize();
    // The icon belongs to the menu, not the header, so its height is worked out from the whole
    // dialog: 1000 high with a header of 120 gives 940, the middle of a header at the top.
    const float y = size.height - headerSize.height / 2;
    if (Shared::rtlActive) {
        infoIcon_->setAnchorPoint(engine::Vec2(1, 0.5f));
        infoIcon_->setPosition(size.width - 40, y);
    } else {
        infoIcon_->setAnchorPoint(engine::Vec2(0, 0.5f));
        infoIcon_->setPosition(40, y);
    }
    getMenu()->addChild(infoIcon_);
}

// Runs once while the dialog is built and again from refreshTimer, which must have removed the
// earlier items first, since this only adds new ones.
void SettingsDialogMobile::generateGameplayTimer() {
    const bool rtl = Shared::rtlActive;
    engine::Node* body = getBody();
    const float w = body->getContentSize().width;
    const float h = body->getContentSize().height;

    helpIcon_ = MenuItemText::create(std::string(kHelpIcon), [this](engine::Ref*) { showHelp(); }, 90, kTeal,
                                     getFont(kIconFont));
    // Kept apart from the icon because the timer button is placed from it too, even when the icon
    // could not be made.
    engine::Vec2 helpAt(w - 87, h - 100);
    if (helpIcon_) {
        if (!rtl) {
            helpIcon_->setAnchorPoint(engine::Vec2(1, 0.5f));
        } else if (Shared::langString == "he") {
            helpIcon_->setAnchorPoint(engine::Vec2(0, 0.5f));
            helpAt = engine::Vec2(87, h - 100);
        } else {
            // The question mark reads mirrored in the other right-to-left scripts.
            helpIcon_->setScale(-1, 1);
            // A negative x scale flips the icon about its anchor. Anchored at its right edge, the
            // flipped icon therefore extends to the right of x 87, covering the same place as the
            // unflipped one anchored at its left.
            helpIcon_->setAnchorPoint(engine::Vec2(1, 0.5f));
            helpAt = engine::Vec2(87, h - 100);
        }
        helpIcon_->setPosition(helpAt);
        getMenu()->addChild(helpIcon_);
    } else if (rtl) {
        helpAt = engine::Vec2(87, h - 100);
    }

    GameplayTimer* timer = GameplayTimer::getInstance();
    const auto action = [this] { TimerSettingsDialog::showTimerSettings(this); };
    if (timer->isActive()) {
        Translator::Result text = tr["LABEL_MINUTES"];  // keeps the key's label hints
        // The time is in milliseconds and the division drops a started minute: 119000 shows as 1.
        text.text = std::to_string(timer->getTime() / 60000) + " " + text.text;
        // The side margin is 80 instead of the inactive button's 50, which leaves room for the
        // clock at the button's leading edge.
        timerButton_ = makeButton(text, 50, 80, 15, kOrange, action);
        if (timerButton_) {
            const engine::Size size = timerButton_->getContentSize();
            if (Label* clock = Label::create(std::string(kClockIcon), getFont(kIconFont), 50)) {
                clock->setAnchorPoint(rtl ? engine::Vec2(1, 0.5f) : engine::Vec2(0, 0.5f));
                clock->setPosition(rtl ? size.width - 20 : 20, size.height / 2);
                timerButton_->addChild(clock);
            }
        }
    } else {
        timerButton_ = makeButton(tr["LABEL_TIMER"], 50, 50, 15, kGrey, action);
    }
    if (!timerButton_) return;
    if (rtl) {
        timerButton_->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The button starts 100 inwards from the help icon's outer edge, at x 187 here;
        // left-to-right its right edge is at w - 187.
        timerButton_->setPosition(helpAt.x + 100, helpAt.y);
    } else {
        timerButton_->setAnchorPoint(engine::Vec2(1, 0.5f));
        timerButton_->setPosition(helpAt.x - 100, helpAt.y);
    }
    getMenu()->addChild(timerButton_);
}

void SettingsDialogMobile::refreshTimer() {
    if (helpIcon_) getMenu()->removeChild(helpIcon_, true);
    if (timerButton_) getMenu()->removeChild(timerButton_, true);
    // The menu has let go of both items, so the pointers are cleared before anything can use them
    // again.
    helpIcon_ = nullptr;
    timerButton_ = nullptr;
    generateGameplayTimer();
}

void SettingsDialogMobile::onInfoClicked() {
    VersionInfoDialog* bubble = VersionInfoDialog::create();
    if (!bubble || !infoIcon_) return;
    // The icon's position is in the menu's coordinates and the bubble needs world ones. The point
    // is the icon's anchor, so the bubble is placed at its outer edge, halfway up, not at its
    // centre.
    bubble->setPosition(getMenu()->convertToWorldSpace(infoIcon_->getPosition()));
    bubble->open();
}

void SettingsDialogMobile::onLanguagesClick() {
    if (LanguageDialogMobile* languages = LanguageDialogMobile::create()) languages->open();
}

void SettingsDialogMobile::showHelp() {
    GameplayTimerHelpDialog* bubble = GameplayTimerHelpDialog::create();
    // The help icon may be missing when it could not be built; without it there is no place to put
    // the bubble.
    if (!bubble || !helpIcon_) return;
    bubble->setPosition(getMenu()->convertToWorldSpace(helpIcon_->getPosition()));
    bubble->open();
}

} // namespace zl
