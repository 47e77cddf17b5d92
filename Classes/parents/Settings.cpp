/*
 * Holds what the phone and tablet settings dialogs share: the choice of layout, the opening behind
 * the adult gate, the buttons, the account row, and the reset and logout actions. A reset or
 * logout button asks its question through confirmation(), and the answer arrives in
 * onResetDialogCallback or onLogoutDialogCallback. A yes carries out the action, records why the
 * settings closed and goes to the menu. Two holds keep the dialog alive across the waits, one for
 * the gate and one for a confirmation.
 */
#include "parents/Settings.h"

#include <memory>
#include <utility>

#include "core/Shared.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "parents/AccountRequest.h"
#include "parents/DialogLogin.h"
#include "parents/SettingsAnalyticsController.h"
#include "parents/SettingsDialogMobile.h"
#include "parents/SettingsDialogTablet.h"
#include "parents/ZeltoAccountController.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "text/Translator.h"
#include "ui/AlertDialog2.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"
#include "ui/Label.h"
#include "ui/ParentalLock.h"

namespace zl {

namespace {
const engine::Color3B kTeal(0, 167, 181);
const engine::Color3B kGrey(153, 153, 153);
constexpr ParentalLock::Section kSettingsSection = 5;
constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
constexpr const char* kIconFont = "zlfonts/fontawesome-webfont.ttf";
constexpr const char* kUserIcon = "\xef\x80\x87";  // U+F007

// Keeps the settings dialog alive while one of its confirmations can still
// answer, and forgets the confirmation when it goes.
struct ConfirmationHold {
    ConfirmationHold(engine::Ref* dialog, AlertDialog2** slot) : keep(dialog), slot(slot) {}
    ~ConfirmationHold() {
        // A newer question may already occupy the slot, so only this hold's own alert is cleared.
        // The slot lies inside the dialog, and `keep` lets go of that only after this body has
        // run, so the write still reaches a live object.
        if (*slot == alert) *slot = nullptr;
    }
    ConfirmationHold(const ConfirmationHold&) = delete;
    ConfirmationHold& operator=(const ConfirmationHold&) = delete;

    engine::RefGuard keep;
    AlertDialog2** slot;
    AlertDialog2* alert = nullptr;
};
} // namespace

Abstract_Dialog* Settings::create() {
    if (NativeManager::shared()->isPhone()) return SettingsDialogMobile::create();
    return SettingsDialogTablet::create();
}

void Settings::openBehindGate(StandardDialog* dialog, const std::function<void()>& closeButtonCallback,
                              std::function<void()> showDialog) {
    // The gate is all that refers to the dialog until it answers.
    auto hold = std::make_shared<std::unique_ptr<engine::RefGuard>>(std::make_unique<engine::RefGuard>(dialog));
    // The guard sits behind a shared pointer so that all copies of this callback see the same
    // hold: once one has answered, it is empty for the others too.
    ParentalLock* gate = ParentalLock::create(
        [hold, closeButtonCallback, showDialog = std::move(showDialog)](bool passed) {
            if (!*hold) return;  // answered already
            // Taking the guard out marks the gate as answered and keeps the dialog alive until
            // this callback returns, so showDialog and the close callback can still use it.
            const std::unique_ptr<engine::RefGuard> keep = std::move(*hold);
            if (passed) {
                engine::log("Settings: the adult gate was passed");
                showDialog();
            } else {
                engine::log("Settings: the adult gate was not passed; the settings stay closed");
                if (closeButtonCallback) closeButtonCallback();
            }
        },
        kSettingsSection);
    if (!gate) {
        engine::log("Settings: the adult gate could not be built; the settings stay closed");
        return;
    }
    // The gate's own close button thus leads to the same callback as an answer that did not pass.
    if (closeButtonCallback) gate->setCloseButtonCallback(closeButtonCallback);
    gate->open();
}

AlertDialog2* Settings::confirmation(AlertDialog2*& slot, void (Settings::*answer)(bool), const char* textKey) {
    // Settings does not derive from engine::Ref, so a static conversion is not possible; the
    // dynamic cast crosses to the Ref base of the dialog that this object is part of.
    auto hold = std::make_shared<ConfirmationHold>(dynamic_cast<engine::Ref*>(this), &slot);
    AlertDialog2* alert = AlertDialog2::create(
        nullptr, [this, hold, answer](bool yes) { (this->*answer)(yes); }, tr[textKey], tr["LABEL_ATTENTION"]);
    // The alert's callback needs the hold before the alert exists, so the pointer is filled in
    // afterwards. The hold's destructor compares it with the slot.
    hold->alert = alert;
    slot = alert;
    if (alert) alert->keepOpen = true;  // the answers close it, or leave it to the scene change
    return alert;
}

Button9png* Settings::makeButton(const Translator::Result& text, float fontSize, float marginX, float marginY,
                                const engine::Color3B& color, std::function<void()> action,
                                const engine::Vec2& offset) {
    const bool phone = NativeManager::shared()->isPhone();
    const std::string image = phone ? "images/settings/button_phone.png" : "images/settings/button_tablet.png";
    // Only the 1 by 1 patch in the middle is meant to stretch, so the corners keep their shape at
    // any label length.
    const engine::Rect insets = phone ? engine::Rect(39.5f, 39.5f, 1, 1) : engine::Rect(32.5f, 32.5f, 1, 1);
    // `action` is called without a check, so it must not be empty: an empty std::function throws
    // when the button is pressed.
    Button9png* button = Button9png::create(
        image, image, [action = std::move(action)](engine::Ref*) { action(); }, engine::Rect::ZERO, insets);
    if (!button) return nullptr;
    if (Label* label = Label::create(text, getFont(kBold), fontSize))
        button->setLabel(label, marginX, marginY, true, offset);
    button->setNormalColor(color);
    return button;
}

Button9png* Settings::generateAccountRow(StandardDialog* dialog, const AccountRow& row) {
    const bool rtl = Shared::rtlActive;
    const engine::Vec2 anchor = rtl ? engine::Vec2(1, 0) : engine::Vec2(0, 0);
    // Right-to-left layouts measure x from the right edge and anchor there too: in a dialog 1000
    // wide, x 87 becomes 913 and the button extends leftwards from it.
    const engine::Vec2 at =
        rtl ? engine::Vec2(dialog->getContentSize().width - row.position.x, row.position.y) : row.position;
    Button9png* button = nullptr;
    if (AccountRequest::isLoggedIn()) {
        button = makeButton(tr["FP2_LOGOUT"], row.fontSize, row.logoutMarginX, row.marginY, kGrey,
                            [this] { logoutButtonCallback(); });
        engine::Node* body = dialog->getBody();
        const engine::Vec2 iconAt(at.x, at.y + row.iconAbove);
        if (Label* icon = Label::create(std::string(kUserIcon), getFont(kIconFont), row.iconSize)) {
            icon->setColor(kTeal);
            icon->setAnchorPoint(anchor);
            icon->setPosition(iconAt);
            body->addChild(icon);
        }
        if (Label* email = Label::create(Shared::getLoginEmail(), getFont("zlfonts/NotoSans-Bold.ttf"), row.emailSize)) {
            email->setColor(kTeal);
            email->setAnchorPoint(anchor);
            // The gap runs inwards from the icon's outer edge: with a gap of 80, an icon at 87
            // puts the e-mail at 167, and a mirrored icon at 913 puts it at 833.
            email->setPosition(iconAt.x + (rtl ? -row.emailGap : row.emailGap), iconAt.y);
            body->addChild(email);
        }
    } else {
        button = makeButton(tr["FP2_LOGIN"], row.fontSize, row.loginMarginX, row.marginY, kTeal,
                            [this] { loginButtonCallback(); }, engine::Vec2(row.loginOffsetX, 0));
        if (button) {
            if (engine::Sprite* picture = engine::Sprite::create(row.loginPicture)) {
                const float height = button->getContentSize().height;
                // Fits the picture to the button's height: a picture 200 high on a button 100 high
                // gets scale 0.5. An empty picture is left unscaled, which avoids a division by
                // zero.
                if (picture->getContentSize().height > 0) picture->setScale(height / picture->getContentSize().height);
                picture->setAnchorPoint(engine::Vec2(0, 0.5f));
                picture->setPosition(row.pictureX, height / 2);
                button->addChild(picture);
            }
        }
    }
    if (!button) return nullptr;
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    dialog->getMenu()->addChild(button);
    // Account actions do not start from the settings in this game.
    button->setVisible(false);
    button->setEnabled(false);
    return button;
}

void Settings::loginButtonCallback() {
    if (StandardDialog* login = DialogLogin::create(1)) login->open();
}

void Settings::resetButtonCallback() {
    AlertDialog2* alert = confirmation(resetDialog_, &Settings::onResetDialogCallback, "LABEL_DIALOG_RESET");
    if (!alert) return;
    alert->showNegativeButton(kGrey);
    alert->showPositiveButton(kTeal);
    alert->show(false);
}

void Settings::logoutButtonCallback() {
    AlertDialog2* alert = confirmation(logoutDialog_, &Settings::onLogoutDialogCallback, "LABEL_LOGOUT_TITLE");
    if (!alert) return;
    // The colours are the reverse of the reset question's: here the teal marks the no.
    alert->showNegativeButton(kTeal);
    alert->showPositiveButton(kGrey);
    alert->show(false);
    ZLocalytics::screenFlow("Log Out");
}

void Settings::onResetDialogCallback(bool yes) {
    if (!yes) {
        // The question was made with keepOpen, so a no has to close it here. The settings stay
        // open behind it.
        if (resetDialog_) resetDialog_->close();
        return;
    }
    // Only the finished count: the menu resets the levels themselves when it
    // next sees none finished.
    Shared::setNumberOfFinishedLevel(0, false);
    Shared::shouldResetLevels = true;
    SettingsAnalyticsController* analytics = SettingsAnalyticsController::getInstance();
    analytics->progressReset();
    // Recorded before the dialogs are closed, because the settings dialog logs its visit, with
    // this reason, when it leaves the stage.
    analytics->setClosedFrom("reset");
    // The callback is optional: when none is set, the dialogs are still closed below.
    if (const ZeltoAccountController::Callback goToMenu = ZeltoAccountController::getGotoMenuCallback()) goToMenu();
    DialogManager::getInstance()->closeAllDialogs();
}

void Settings::onLogoutDialogCallback(bool yes) {
    if (!yes) {
        if (logoutDialog_) logoutDialog_->close();
        return;
    }
    AccountRequest::logout();
    if (const ZeltoAccountController::Callback goToMenu = ZeltoAccountController::getGotoMenuCallback()) goToMenu();
    ZLocalytics::tagEvent("Log out");
    ZLocalytics::setDimension("Unregistered", 3);
    SettingsAnalyticsController::getInstance()->setClosedFrom("logout");
}

} // namespace zl
