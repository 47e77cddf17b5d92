/*
 * Builds the play-time limit dialog for the device and applies its outcome. create picks the phone
 * or tablet class and gives it the display to watch; generateContent fills the header and body and
 * wires the start button to onStart. onStart and onClose both write the timer's state first and
 * refresh the display afterwards, so the display reads the new state. Both pass the timer's
 * current default time as the length.
 */
#include "parents/TimerSettingsDialog.h"

#include "core/DataStorage.h"
#include "engine/Menu.h"
#include "parents/TimerDisplay.h"
#include "parents/TimerSettingsDialogMobile.h"
#include "parents/TimerSettingsDialogTablet.h"
#include "parents/TimerValueSelector.h"
#include "platform/NativeManager.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/GameplayTimer.h"
#include "ui/Label.h"
#include "ui/StandardDialog.h"
#include "ui/TimerRunoutDialog.h"

namespace zl {
namespace {

const engine::Color3B kGrey(85, 85, 85);
const engine::Color3B kGreen(100, 167, 11);

} // namespace

StandardDialog* TimerSettingsDialog::create(TimerDisplay* display) {
    if (NativeManager::shared()->isPhone()) {
        // Kept as the concrete type until the return, because display_ is reached through it and
        // not through StandardDialog.
        TimerSettingsDialogMobile* dialog = TimerSettingsDialogMobile::create();
        if (dialog) dialog->display_.reset(display);
        return dialog;
    }
    TimerSettingsDialogTablet* dialog = TimerSettingsDialogTablet::create();
    if (dialog) dialog->display_.reset(display);
    return dialog;
}

StandardDialog* TimerSettingsDialog::showTimerSettings(TimerDisplay* display) {
    StandardDialog* dialog = create(display);
    if (!dialog) return nullptr;
    dialog->open();
    // Reset only once a dialog has really opened; when none can be built the stored count stays as
    // it was.
    DataStorage::set<int>(TimerRunoutDialog::kDisplayCountKey, 0, PersistentData);
    return dialog;
}

void TimerSettingsDialog::onStart() {
    GameplayTimer* timer = GameplayTimer::getInstance();
    timer->setTimer(true, timer->getDefaultTime());
    refreshDisplay();
}

void TimerSettingsDialog::onClose() {
    GameplayTimer* timer = GameplayTimer::getInstance();
    // Switches the limit off but still passes the length, so only the on/off flag differs from
    // onStart.
    timer->setTimer(false, timer->getDefaultTime());
    refreshDisplay();
}

void TimerSettingsDialog::refreshDisplay() const {
    // Asked anew at each refresh, since the display may have left the screen while the dialog was
    // open.
    if (TimerDisplay* display = display_.get()) display->refreshTimer();
}

void TimerSettingsDialog::generateContent(StandardDialog* dialog, const Layout& layout) {
    engine::Node* header = dialog->getHeader();
    engine::Node* body = dialog->getBody();
    const float w = body->getContentSize().width;
    const float h = body->getContentSize().height;

    if (Label* title = Label::create(tr["LABEL_TIMER_LIMIT"], getFont("zlfonts/DAVirIror-Bold.ttf"), layout.titleSize)) {
        title->setColor(engine::Color3B::WHITE);
        title->setPosition({header->getContentSize().width / 2, header->getContentSize().height / 2});
        header->addChild(title);
    }

    // Positions run down from the body's top, each from the one before. With h 400 and offsets of
    // 60, 50 and 100, the short text is at 340, the long one at 290 and the selector at 190. They
    // are worked out even when a label is missing, so the rest does not move.
    const engine::Vec2 shortAt(w / 2, h - layout.shortTextBelowTop);
    if (Label* text = Label::create(tr["LABEL_TIMER_SHORT_DESC"], getFont("zlfonts/NotoSans-Bold.ttf"),
                                    layout.shortTextSize, engine::Size(w - 100, 0), engine::TextHAlignment::CENTER)) {
        text->setColor(kGrey);
        text->setPosition(shortAt);
        body->addChild(text);
    }
    const engine::Vec2 longAt(shortAt.x, shortAt.y - layout.longTextBelowShort);
    if (Label* text = Label::create(tr["LABEL_TIMER_LONG_DESC"], getFont("zlfonts/NotoSans-Regular.ttf"),
                                    layout.longTextSize, engine::Size(w - 200, 0), engine::TextHAlignment::CENTER)) {
        text->setColor(kGrey);
        // Anchored at its top edge, so a longer translation grows downward, away from the short
        // text.
        text->setAnchorPoint({0.5f, 1.f});
        text->setPosition(longAt);
        body->addChild(text);
    }

    // The body owns the selector once it is added; this pointer is only a way to reach it, and
    // stays null when none could be made.
    selector_ = TimerValueSelector::create();
    if (selector_) {
        selector_->setPosition({longAt.x, longAt.y - layout.selectorBelowLong});
        body->addChild(selector_);
    }

    // One picture serves both button states. The callback holds a plain pointer to this dialog,
    // whose own menu holds the button.
    Button9png* start = Button9png::create(layout.buttonImage, layout.buttonImage, [this](engine::Ref*) { onStart(); },
                                           engine::Rect::ZERO, layout.buttonInsets);
    if (!start) return;
    if (Label* label = Label::create(tr["BUTTON_START"], getFont("zlfonts/DAVirIror-Bold.ttf"), layout.buttonLabelSize))
        start->setLabel(label, layout.buttonMargins.width, layout.buttonMargins.height, true);
    start->setNormalColor(kGreen);
    // Measured from the bottom, unlike the texts, so it does not follow the layout's offsets.
    start->setPosition({w / 2, 80});
    dialog->getMenu()->addChild(start);
}

} // namespace zl
