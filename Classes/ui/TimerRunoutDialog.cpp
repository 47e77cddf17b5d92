/*
 * Builds the time-is-up dialog and decides which of the caller's two callbacks ends it. create()
 * runs init(), which lays out a phone or tablet version and stores the callbacks. Entering the
 * stage pauses the main scheduler; leaving it resumes the scheduler and reports the reason held in
 * how_. The button leads through postpone() to the parental gate, whose answer arrives in
 * postponeParentalLock(). A passed gate changes how_ and drops the close callback before closing,
 * so both must be set before close().
 */
#include "ui/TimerRunoutDialog.h"

#include <map>

#include "core/DataStorage.h"
#include "engine/Director.h"
#include "core/Shared.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"
#include "text/Translator.h"
#include "ui/Button9png.h"
#include "ui/Label.h"
#include "ui/ParentalLock.h"
#include "ui/GameplayTimer.h"

namespace zl {

TimerRunoutDialog* TimerRunoutDialog::create(const std::string& where, std::function<void()> onClose,
                                             std::function<void()> onPostpone) {
    auto* dialog = new TimerRunoutDialog();
    if (!dialog->init(where, std::move(onClose), std::move(onPostpone))) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

bool TimerRunoutDialog::init(const std::string& where, std::function<void()> onClose,
                             std::function<void()> onPostpone) {
    // Base init comes first, because the layout methods take the header, body and menu from the
    // base class.
    if (!StandardDialogLarge::init(DialogSystem::Close)) return false;
    if (NativeManager::shared()->isPhone()) generateDialogMobile();
    else generateDialogTablet();
    setCloseCallback(std::move(onClose));
    onPostpone_ = std::move(onPostpone);
    where_ = where;
    // The default reason: an exit that does not pass through a granted postpone is reported with
    // this value.
    how_ = "closeDialog";
    return true;
}

TimerRunoutDialog::~TimerRunoutDialog() = default;

// The pause sits here and not in init(), so a dialog that is created but never shown does not stop
// the game. onExit() holds the matching resume.
void TimerRunoutDialog::onEnter() {
    StandardDialogLarge::onEnter();
    ZLocalytics::screenFlow("Timer");
    engine::Director::getInstance()->pauseMainScheduler();
}

void TimerRunoutDialog::onExit() {
    engine::Director::getInstance()->resumeMainScheduler();
    GameplayTimer::getInstance()->setDialogOpened(false);
    // how_ is read at this moment, so a path that closes the dialog for another reason has to set
    // it earlier.
    report(how_);
    StandardDialogLarge::onExit();
}

// Sends its report at once and leaves how_ alone. If the player returns and closes the dialog,
// onExit() sends a second report with its own reason, and the count goes up again.
void TimerRunoutDialog::enteredBackground() { report("closeGame"); }

void TimerRunoutDialog::report(const std::string& how) {
    // The stored count is raised before the event goes out, so the event includes the current
    // report: with 4 stored, 5 is saved and sent. A missing key counts as 0, which makes the first
    // report 1.
    const int count = DataStorage::get<int>(kDisplayCountKey, PersistentData, 0) + 1;
    DataStorage::set<int>(kDisplayCountKey, count, PersistentData);
    ZLocalytics::tagEvent("Timer Closed", std::map<std::string, std::string>{
                                              {"Count", std::to_string(count)},
                                              {"Where", where_},
                                              {"Time Set", std::to_string(GameplayTimer::getInstance()->getDefaultTime() / 60000)},
                                              {"how", how},
                                          });
}

// The gate answers later through the lambda. When no gate can be created the tap has no effect and
// the dialog stays up.
void TimerRunoutDialog::postpone(engine::Ref*) {
    if (ParentalLock* gate = ParentalLock::create([this](bool passed) { postponeParentalLock(passed); }, 9))
        gate->open();
}

namespace {
constexpr const char* kBold = "zlfonts/DAVirIror-Bold.ttf";
constexpr const char* kBody = "zlfonts/NotoSans-Bold.ttf";
const engine::Color3B kTeal(0, 167, 181);
const engine::Color3B kDarkGrey(85, 85, 85);

// May return null; place() accepts that, so a label that cannot be made is left out of the layout
// and the rest is still built.
Label* text(const char* key, const char* font, float size, const engine::Color3B& colour) {
    Label* label = Label::create(tr[key], getFont(font), size);
    if (label) label->setColor(colour);
    return label;
}

// Takes a null child and does nothing, which lets callers nest text() or Sprite::create() in the
// call without a check of their own.
void place(engine::Node* parent, engine::Node* child, const engine::Vec2& anchor, const engine::Vec2& position) {
    if (!child) return;
    child->setAnchorPoint(anchor);
    child->setPosition(position);
    parent->addChild(child);
}
} // namespace

// The same image serves both image arguments of the button. The anchor is the middle of the top
// edge, so position.y is where the button's top lies. Label and clock are each optional: if one
// cannot be created, the button still works.
void TimerRunoutDialog::addPostponeButton(const std::string& image, const engine::Rect& insets, float fontSize,
                                          const engine::Size& margin, float glyphSize, const engine::Vec2& position) {
    Button9png* button = Button9png::create(image, image, [this](engine::Ref* sender) { postpone(sender); },
                                            engine::Rect::ZERO, insets);
    if (!button) return;
    if (Label* label = Label::create(tr["LABEL_TIMER_15"], getFont(kBold), fontSize))
        button->setLabel(label, margin.width, margin.height, true);
    button->setNormalColor(engine::Color3B(255, 130, 0));
    button->setAnchorPoint(engine::Vec2(0.5f, 1));
    button->setPosition(position);
    getMenu()->addChild(button);
    if (Label* glyph = Label::create(std::string("\xef\x80\x97"), getFont("zlfonts/fontawesome-webfont.ttf"),
                                     glyphSize)) {  // U+F017, a clock
        const engine::Size s = button->getContentSize();
        // The clock keeps 25 units from the leading edge and is mirrored for right-to-left text.
        // On a button 300 wide its left edge is at 25, or its right edge at 275.
        if (Shared::rtlActive) place(button, glyph, {1, 0.5f}, {s.width - 25, s.height / 2});
        else place(button, glyph, {0, 0.5f}, {25, s.height / 2});
    }
}

// Offsets count down from the body's top edge, and the texts hang from their top middle. With h =
// 500 the tops lie at 488, 380 and 335, and the button's at 297.5.
void TimerRunoutDialog::generateDialogTablet() {
    engine::Node* header = getHeader();
    engine::Node* body = getBody();
    const float w = body->getContentSize().width;
    const float h = body->getContentSize().height;
    place(header, text("LABEL_TIMER_OVER", kBold, 43, engine::Color3B::WHITE), {0.5f, 0.5f},
          {header->getContentSize().width / 2, header->getContentSize().height / 2});
    place(body, text("LABEL_TIMER_REST", kBold, 45, kTeal), {0.5f, 1}, {w / 2, h - 12});
    place(body, text("LABEL_TIMER_SCREENTIME", kBody, tr.getLanguage() == "ja" ? 24.f : 28.f, kDarkGrey), {0.5f, 1},
          {w / 2, h - 120});
    place(body, text("LABEL_TIMER_POSTPONE", kBody, 20, kDarkGrey), {0.5f, 1}, {w / 2, h - 165});
    place(body, engine::Sprite::create("images/dialogs/timeout/illustration_tablet.png"), {0.5f, 0}, {w / 2, 0});
    // The button sits in the dialog's menu, whose origin is the body's.
    addPostponeButton("images/settings/button_tablet.png", engine::Rect(32.5f, 32.5f, 1, 1), 33, {70, 16}, 35,
                      {w / 2, h - 202.5f});
    place(body, engine::Menu::create(), {0, 0}, {0, 0});
}

// Unlike the tablet layout, texts are anchored at their centres, so the offsets from h give text
// centres while the button's still gives its top. The column is centred on x = 347 and the picture
// fills the bottom right corner.
void TimerRunoutDialog::generateDialogMobile() {
    engine::Node* header = getHeader();
    engine::Node* body = getBody();
    const float w = body->getContentSize().width;
    const float h = body->getContentSize().height;
    place(header, text("LABEL_TIMER_OVER", kBold, 50, engine::Color3B::WHITE), {0.5f, 0.5f},
          {header->getContentSize().width / 2, header->getContentSize().height / 2});
    place(body, text("LABEL_TIMER_REST", kBold, 60, kTeal), {0.5f, 0.5f}, {347, h - 162});
    place(body, text("LABEL_TIMER_SCREENTIME", kBody, 30, kDarkGrey), {0.5f, 0.5f}, {347, h - 281});
    place(body, text("LABEL_TIMER_POSTPONE", kBody, 30, kDarkGrey), {0.5f, 0.5f}, {347, h - 363});
    place(body, engine::Sprite::create("images/dialogs/timeout/illustration_mobile.png"), {1, 0}, {w, 0});
    addPostponeButton("images/settings/button_phone.png", engine::Rect(39.5f, 39.5f, 1, 1), 50, {90, 15}, 50,
                      {347, h - 434});
    place(body, engine::Menu::create(), {0, 0}, {0, 0});
}

// A failed gate changes nothing: the dialog stays up, the scheduler stays paused and the button
// can be tried again.
void TimerRunoutDialog::postponeParentalLock(bool passed) {
    if (!passed) return;
    retain();  // the gate's handler is still on the stack when this closes
    GameplayTimer::getInstance()->postpone();
    // Cleared before close(), so a granted postpone ends in onPostpone_ and not in the caller's
    // close action too.
    setCloseCallback(nullptr);
    how_ = "postpone";
    // Resumed ahead of the callback, so onPostpone_ already runs with the main scheduler going,
    // without waiting for onExit().
    engine::Director::getInstance()->resumeMainScheduler();
    if (onPostpone_) onPostpone_();
    close();
    // Balances the retain() above, but defers the release to the autorelease pool, so the object
    // outlives the calls still on the stack.
    autorelease();
}

} // namespace zl
