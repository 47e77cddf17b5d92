/*
 * Shows a modal question and reports the answer through callbacks, and also builds the separate
 * notice about muted sound. Creation lays out the title, the text and four hidden buttons stacked
 * on one spot; the caller reveals those it wants and then calls show, which sets a yes/no pair
 * side by side and hands the dialog to DialogManager. With a gate, show first waits for
 * ParentalLock and runs a second time once that is passed. Clicks and keys then lead to the
 * callbacks, and the closed flag shuts out late clicks.
 */
#include "ui/AlertDialog2.h"

#include "audio/SoundsController.h"
#include "core/KeyDelegate.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "platform/NativeManager.h"
#include "ui/Button9png.h"
#include "ui/DialogManager.h"
#include "ui/Label.h"
#include "ui/ParentalLock.h"

namespace zl {

namespace {
// Teal marks the yes-type buttons and grey the no button; keyPressed swaps the same pair to show
// which answer is selected.
const engine::Color3B kTeal(0, 167, 181);
const engine::Color3B kGrey(153, 153, 153);
constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";

bool phone() { return NativeManager::shared()->isPhone(); }

// The midpoints take in the visible rectangle's origin: x 100 and width 800 give 500, not 400.
engine::Vec2 visibleCentre() {
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    return {visible.getMidX(), visible.getMidY()};
}

void clickSound() { SoundsController::shared()->playEffect("zlsounds/click.mp3", nullptr, 128, false); }
} // namespace

// The parent argument is unused; nothing is attached until show. The result is autoreleased, so a
// dialog that is neither shown nor retained goes when the pool drains.
AlertDialog2* AlertDialog2::create(engine::Node*, Callback callback, const Translator::Result& text,
                                   const Translator::Result& title) {
    auto* dialog = new AlertDialog2();
    if (!dialog->init(callback, text, title)) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

AlertDialog2::~AlertDialog2() = default;

// The language test comes before the device test, so Vietnamese gets size 25 on phones and tablets
// alike, where other languages get 50 or 33.
Label* AlertDialog2::buttonLabel(const Translator::Result* text) {
    const float size = tr.getLanguage() == "vi" ? 25.f : (phone() ? 50.f : 33.f);
    return text ? Label::create(*text, getFont(kBold), size) : Label::create(std::string("OK"), getFont(kBold), size);
}

// The yes flag picks both the handler and the starting colour, so the OK and continue buttons pass
// true and answer as yes does. The button starts hidden at the middle of the body, with its bottom
// edge 50 above the body's.
Button9png* AlertDialog2::makeButton(Label* label, bool yes) {
    const bool isPhone = phone();
    const std::string image = isPhone ? "images/settings/button_phone.png" : "images/settings/button_tablet.png";
    const engine::Rect insets = isPhone ? engine::Rect(39.5f, 39.5f, 1, 1) : engine::Rect(32.5f, 32.5f, 1, 1);
    auto handler = yes ? Button9png::Callback([this](engine::Ref*) { yesHandler(); })
                       : Button9png::Callback([this](engine::Ref*) { noHandler(); });
    Button9png* button = Button9png::create(image, image, handler, engine::Rect::ZERO, insets);
    if (!button) return nullptr;
    if (label) {
        if (isPhone) button->setLabel(label, 50, 15, true);
        else button->setLabel(label, 40, 16, true);
    }
    button->setNormalColor(yes ? kTeal : kGrey);
    button->setAnchorPoint(engine::Vec2(0.5f, 0));
    button->setPosition(engine::Vec2(getBody()->getContentSize().width / 2, 50));
    button->setVisible(false);
    getMenu()->addChild(button);
    return button;
}

bool AlertDialog2::init(const Callback& callback, const Translator::Result& text, const Translator::Result& title) {
    // The base has to be set up first, because the content is hung on its header, body and menu.
    if (!StandardDialogSmall::init(DialogSystem::Close)) return false;
    return initContent(callback, text, title);
}

// A label or button that cannot be made is left out and the result is still true, so later code
// tests those pointers for null.
bool AlertDialog2::initContent(const Callback& callback, const Translator::Result& text,
                               const Translator::Result& title) {
    setPosition(visibleCentre());
    keepOpen = false;
    callback_ = callback;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/general1.plist");

    const bool isPhone = phone();
    engine::Node* header = getHeader();
    engine::Node* body = getBody();
    if (Label* titleLabel = Label::create(title, getFont(kBold), isPhone ? 50.f : 43.f)) {
        titleLabel->setColor(engine::Color3B::WHITE);
        titleLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        titleLabel->setPosition(
            engine::Vec2(header->getContentSize().width / 2, header->getContentSize().height / 2));
        header->addChild(titleLabel);
    }
    const engine::Size bodySize = body->getContentSize();
    // The text box is 100 narrower than the body: centred in a body 600 wide it takes 500 and
    // leaves 50 on each side.
    textLabel_ = Label::create(text, getFont("zlfonts/NotoSans-Bold.ttf"), isPhone ? 30.f : 20.f,
                               engine::Size(bodySize.width - 100, 0), engine::TextHAlignment::CENTER);
    if (textLabel_) {
        textLabel_->setColor(engine::Color3B(85, 85, 85));
        textLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        textLabel_->setPosition(engine::Vec2(bodySize.width / 2, bodySize.height - (isPhone ? 90 : 80)));
        body->addChild(textLabel_);
    }

    const Translator::Result noText = tr["LABEL_LOGOUT_NO"];
    const Translator::Result yesText = tr["LABEL_LOGOUT_YES"];
    const Translator::Result continueText = tr["LABEL_DIALOG_CONTINUE"];
    no_ = makeButton(buttonLabel(&noText), false);
    yes_ = makeButton(buttonLabel(&yesText), true);
    // This label is kept in a field because setOKText changes its words later.
    okLabel_ = buttonLabel(nullptr);
    ok_ = makeButton(okLabel_, true);
    continue_ = makeButton(buttonLabel(&continueText), true);
    setTag(34);
    return true;
}

// Returns this even when the button is missing, so a chain of show calls never breaks.
AlertDialog2* AlertDialog2::reveal(Button9png* button, const engine::Color3B& color) {
    if (button) {
        button->setVisible(true);
        button->setNormalColor(color, true);
    }
    return this;
}

AlertDialog2* AlertDialog2::showPositiveButton(const engine::Color3B& color) { return reveal(yes_, color); }
AlertDialog2* AlertDialog2::showNegativeButton(const engine::Color3B& color) { return reveal(no_, color); }
AlertDialog2* AlertDialog2::showOKButton(const engine::Color3B& color) { return reveal(ok_, color); }
AlertDialog2* AlertDialog2::showContinue(const engine::Color3B& color) { return reveal(continue_, color); }

void AlertDialog2::setOKText(const Translator::Result& text) {
    if (!ok_ || !okLabel_) return;
    // The string changes first, so that setLabel is handed the label with its new text.
    okLabel_->setString(text);
    ok_->setLabel(okLabel_, 40, 15, true);
}

// Call this after the buttons are revealed, since the layout depends on which are visible.
void AlertDialog2::show(bool needsGate) {
    if (needsGate) {
        retain();  // nothing else holds an alert that waits for its gate
        gate_ = ParentalLock::create([this](bool passed) { onGate(passed); }, 8);
        // Without a gate the alert is not shown and no callback runs. The release may delete this
        // dialog, hence the return that touches no member.
        if (gate_) gate_->open();
        else release();
        return;
    }
    if (yes_ && no_ && yes_->isVisible() && no_->isVisible()) {
        const float d = phone() ? 80.f : 50.f;
        // Both buttons still share the x that makeButton gave them, so it serves as the centre.
        // The corner anchors make d count from the facing edges: with x 300 on a phone, yes ends
        // at 220 and no starts at 380, a gap of 160 whatever their widths. Right-to-left mirrors
        // this.
        const float x = yes_->getPositionX();
        if (Shared::rtlActive) {
            yes_->setAnchorPoint(engine::Vec2(0, 0));
            yes_->setPositionX(x + d);
            no_->setAnchorPoint(engine::Vec2(1, 0));
            no_->setPositionX(x - d);
        } else {
            yes_->setAnchorPoint(engine::Vec2(1, 0));
            yes_->setPositionX(x - d);
            no_->setAnchorPoint(engine::Vec2(0, 0));
            no_->setPositionX(x + d);
        }
    }
    DialogManager::getInstance()->showDialog(this);
}

void AlertDialog2::onGate(bool passed) {
    gate_ = nullptr;
    if (passed) {
        // Gives back the reference taken in show, but late: a plain release could delete the
        // dialog before show hands it to the manager.
        autorelease();
        show(false);
    } else {
        // A failed gate drops the waiting alert without calling back.
        release();
    }
}

// Reports a refusal without closing. The choice is an index: 1 goes with false here, 0 with true
// in yesHandler.
void AlertDialog2::callbacksWithFalse() {
    if (callback_) callback_(false);
    if (choiceCallback) choiceCallback(1);
}

void AlertDialog2::yesHandler() {
    clickSound();
    if (closed) return;
    retain();  // the answer or the close may drop the last reference mid-click
    if (callback_) callback_(true);
    if (choiceCallback) choiceCallback(0);
    // Read after the callbacks, so one of them can still set keepOpen to hold the dialog on
    // screen.
    if (!keepOpen) close();
    autorelease();
}

void AlertDialog2::noHandler() {
    clickSound();
    if (closed) return;  // a closed dialog ignores clicks, or a late no answers twice
    retain();
    if (callback_) callback_(false);
    if (!keepOpen) close();
    autorelease();
}

// Back answers like the no button but without the click sound, and returns true to mark the key as
// handled.
bool AlertDialog2::backPressed() {
    retain();
    if (callback_) callback_(false);
    if (!keepOpen) close();
    autorelease();
    return true;
}

// The KeyDelegate base gets the key first. The result is true on every path, so the alert swallows
// keys it has no use for.
bool AlertDialog2::keyPressed(engine::KeyCode keyCode) {
    if (KeyDelegate::keyPressed(keyCode)) return true;
    const int code = static_cast<int>(keyCode);
    if (code == 66 || code == 163) {
        if (callback_ && yesActive_) callback_(true);
        else backPressed();
    } else if (code == 159 || code == 160) {
        // The colours come from the selection before it flips: at first yes is active, so yes
        // turns grey, no turns teal, and then yesActive_ becomes false.
        if (yes_ && no_) {
            yes_->setNormalColor(yesActive_ ? kGrey : kTeal, true);
            no_->setNormalColor(yesActive_ ? kTeal : kGrey, true);
        }
        yesActive_ = !yesActive_;
    }
    return true;
}

void AlertDialog2::onExit() {
    StandardDialogSmall::onExit();
    // Set on leaving by whatever route, not just through close, so the click handlers also ignore
    // a dialog that was removed.
    closed = true;
}

NoSoundWarningDialog* NoSoundWarningDialog::create() {
    auto* dialog = new NoSoundWarningDialog();
    if (!dialog->StandardDialogSmall::init(DialogSystem::Close) || !dialog->initContent()) {
        delete dialog;
        return nullptr;
    }
    dialog->setPosition(visibleCentre());
    dialog->autorelease();
    return dialog;
}

// A title, picture or text that cannot be made is skipped, and the notice still opens with the
// rest.
bool NoSoundWarningDialog::initContent() {
    engine::Node* header = getHeader();
    engine::Node* body = getBody();
    const engine::Size bodySize = body->getContentSize();
    if (Label* title = Label::create(tr["LABEL_ATTENTION"], getFont(kBold), 43)) {
        title->setColor(engine::Color3B::WHITE);
        title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        title->setPosition(engine::Vec2(header->getContentSize().width / 2, header->getContentSize().height / 2));
        header->addChild(title);
    }
    if (auto* picture = engine::Sprite::create("images/dialogs/no_sound_symbol.png")) {
        picture->setPosition(engine::Vec2(bodySize.width / 2, bodySize.height / 2 + 75));
        // A negative x scale mirrors the picture for right-to-left languages.
        if (Shared::rtlActive) picture->setScale(-1, 1);
        body->addChild(picture);
    }
    if (Label* text = Label::create(tr["MUTE_DIALOG"], getFont("zlfonts/NotoSans-Regular.ttf"), 20,
                                    engine::Size(bodySize.width - 100, 0), engine::TextHAlignment::CENTER,
                                    engine::TextVAlignment::CENTER)) {
        text->setColor(engine::Color3B(85, 85, 85));
        text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        text->setPosition(engine::Vec2(bodySize.width / 2, 130));
        body->addChild(text);
    }
    return true;
}

} // namespace zl
