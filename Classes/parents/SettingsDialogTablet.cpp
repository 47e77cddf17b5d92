/*
 * Builds the tablet settings inside a medium dialog and hangs a separate footer under it. create()
 * initialises the base dialog first, because the builders take their positions from the sizes of
 * its body and header, and then runs generateSettings(), which calls the other builders. Opening
 * goes through the gate, entering starts the analytics tracking and leaving logs it. A control
 * that cannot be made is skipped, so the info icon and reset button pointers may stay null.
 */
#include "parents/SettingsDialogTablet.h"

#include <string>

#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/EventListener.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "parents/GameplayTimerSettingsComponent.h"
#include "parents/LanguagePicker.h"
#include "parents/SettingsAnalyticsController.h"
#include "parents/VersionInfoDialog.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/Label.h"
#include "ui/MenuItemText.h"
#include "ui/Slider.h"

namespace zl {

namespace {
const engine::Color3B kDarkTeal(4, 108, 117);
const engine::Color3B kOrange(255, 130, 0);
const engine::Color3B kPink(239, 66, 111);
constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
constexpr const char* kInfoIcon = "\xef\x81\x9a";  // U+F05A
// Sizes the footer node, its orange bar and the play-time row alike, so the three stay equal in
// height.
constexpr float kFooterHeight = 71;
} // namespace

// Until autorelease() only this function owns the dialog, so a failed init deletes it by hand
// before returning null.
SettingsDialogTablet* SettingsDialogTablet::create() {
    auto* dialog = new SettingsDialogTablet();
    if (!dialog->StandardDialogMedium::init(DialogSystem::Close)) {
        delete dialog;
        return nullptr;
    }
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    // The footer's top is at y 10 and it is 71 high, so it ends 61 below the dialog's lower edge.
    // Raising the dialog by 31, about half of that, keeps the pair roughly centred on the screen.
    dialog->setPosition(visible.getMidX(), visible.getMidY() + 31);
    dialog->generateSettings();
    dialog->autorelease();
    return dialog;
}

void SettingsDialogTablet::open() {
    // The base open() is passed on rather than called, so openBehindGate() settles whether and
    // when it runs. The qualified name matters: a plain open() would come back to this override
    // and ask the gate again.
    openBehindGate(this, closeButtonCallback_, [this] { StandardDialogMedium::open(); });
}

void SettingsDialogTablet::onEnter() {
    StandardDialogMedium::onEnter();
    SettingsAnalyticsController::getInstance()->startTracking();
    // Set after the base onEnter(), so that this is the setting that stands.
    if (touchListener_) touchListener_->setSwallowTouches(false);
}

void SettingsDialogTablet::onExit() {
    SettingsAnalyticsController* analytics = SettingsAnalyticsController::getInstance();
    analytics->logEvent();
    engine::log("Settings: closed (%s)", analytics->getClosedFrom().c_str());
    StandardDialogMedium::onExit();
}

void SettingsDialogTablet::generateSettings() {
    const bool rtl = Shared::rtlActive;
    engine::Node* body = getBody();
    const float w = body->getContentSize().width;
    const float h = body->getContentSize().height;

    generateFooter();
    generateHeader();

    if (LanguagePicker* languages = LanguagePicker::create()) {
        languages->setPosition(w / 2, h - 122);
        body->addChild(languages);
    }

    MuteSlider* music = MuteSlider::create();
    if (music) {
        music->setAnchorPoint(engine::Vec2(1, 1));
        // The anchor is the slider's top right corner, so x is its right edge: 113 in from the
        // body's right, or 230 in for right-to-left text.
        music->setPosition(rtl ? w - 230 : w - 113, h - 247);
        body->addChild(music);
    }
    if (VolumeSlider* effects = VolumeSlider::create()) {
        effects->setAnchorPoint(engine::Vec2(1, 1));
        // The second slider hangs from the first, 47 below its bottom edge. With a music slider 40
        // high and its top at h - 247, the effects slider's top is at h - 334.
        if (music)
            effects->setPosition(music->getPositionX(),
                                 music->getPositionY() - (music->getContentSize().height + 47));
        body->addChild(effects);
    }

    generateLogInOut(33);

    // With no finished level there is nothing to clear and the button is not made. This is checked
    // once, while the dialog is built.
    if (Shared::getNumberOfFinishedLevel(false) != 0) {
        resetButton_ = makeButton(tr["LABEL_SETTINGS_CLEARALLLEVELS"], 33, 40, 16, kPink,
                                  [this] { resetButtonCallback(); });
        if (resetButton_) {
            // Held by its bottom right corner, so a longer translation widens the button to the
            // left and the right margin stays 47.
            resetButton_->setAnchorPoint(engine::Vec2(1, 0));
            resetButton_->setPosition(w - 47, 20);
            getMenu()->addChild(resetButton_);
        }
    }
}

void SettingsDialogTablet::generateHeader() {
    engine::Node* header = getHeader();
    const engine::Size headerSize = header->getContentSize();
    if (Label* title = Label::create(tr["LABEL_SETTINGS_TITLE"], getFont(kBold), 43)) {
        title->setColor(engine::Color3B::WHITE);
        title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        title->setPosition(headerSize.width / 2, headerSize.height / 2);
        header->addChild(title);
    }
    infoIcon_ = MenuItemText::create(std::string(kInfoIcon), [this](engine::Ref*) { onInfoClicked(); }, 45,
                                     kDarkTeal, getFont(kIconFont));
    if (!infoIcon_) return;
    // The icon goes into the menu and is placed by the whole dialog's size, not the header's.
    // Right-to-left text mirrors both anchor and position, so the gap to the edge is 15 on either
    // side.
    const engine::Size size = getContentSize();
    if (Shared::rtlActive) {
        infoIcon_->setAnchorPoint(engine::Vec2(1, 1));
        infoIcon_->setPosition(size.width - 15, size.height - 17);
    } else {
        infoIcon_->setAnchorPoint(engine::Vec2(0, 1));
        infoIcon_->setPosition(15, size.height - 17);
    }
    getMenu()->addChild(infoIcon_);
}

void SettingsDialogTablet::generateLogInOut(float fontSize) {
    // The values follow the field order of AccountRow. (66 - 33) / 2 is integer arithmetic and
    // gives 16.
    accountButton_ = generateAccountRow(this, AccountRow{fontSize, {47, 20}, 40, 50, (66 - 33) / 2, 37.5f,
                                                         "images/settings/gateway_login_button_tablet.png", -8,
                                                         30, 80, 20, 50});
}

void SettingsDialogTablet::generateFooter() {
    const engine::Size size(getBody()->getContentSize().width, kFooterHeight);
    footer_ = engine::Node::create();
    footer_->setContentSize(size);
    footer_->setAnchorPoint(engine::Vec2(0, 1));
    footer_->setPosition(0, 10);
    if (engine::Scale9Sprite* bar = engine::Scale9Sprite::create("images/dialogs/top_bar.png", engine::Rect::ZERO,
                                                                 engine::Rect(9, 9, 4.5f, 2.5f))) {
        bar->setContentSize(size);
        bar->setColor(kOrange);
        // Turned over, so the rounded corners close the dialog's bottom.
        bar->setRotation(180);
        // The half turn is made about the anchor. The bar's top right corner is pinned to the
        // footer's origin, so after the turn the bar reaches right and up and covers exactly the
        // footer's area.
        bar->setAnchorPoint(engine::Vec2(1, 1));
        bar->setPosition(0, 0);
        footer_->addChild(bar);
    }
    if (GameplayTimerSettingsComponent* row = GameplayTimerSettingsComponent::create(size, nullptr))
        footer_->addChild(row);
    // The negative order draws the footer behind the dialog, which hides the 10 units where the
    // two overlap and leaves no gap between them.
    addChild(footer_, -2);
}

void SettingsDialogTablet::onInfoClicked() {
    VersionInfoDialog* bubble = VersionInfoDialog::create();
    if (!bubble || !infoIcon_) return;
    // The icon's position is in the menu's coordinates, so the menu has to convert it to the
    // screen point at which the bubble is placed.
    bubble->setPosition(getMenu()->convertToWorldSpace(infoIcon_->getPosition()));
    bubble->open();
}

} // namespace zl
